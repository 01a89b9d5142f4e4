/*
 * Tells the shell which window to open for which request. RegisterEditors fills two registries:
 * one finds an editor by the number of its list kind, the other finds a command by its name. What
 * is registered are functions that build the window when they are called, so no editor exists
 * until the user asks for one. Each opening starts with a new window that shares no members with
 * the one before.
 */
#include "editors/register.h"

#include <QApplication>

#include "core/list_kinds.h"
#include "editors/aprs/aprs_commands.h"
#include "editors/channels/band_channel_editor.h"
#include "editors/channels/bulk_flag_tools.h"
#include "editors/channels/channel_editor.h"
#include "editors/channels/offset_editor.h"
#include "editors/channels/position_zone_editor.h"
#include "editors/channels/roam_channel_editor.h"
#include "editors/channels/roam_zone_editor.h"
#include "editors/channels/scan_list_editor.h"
#include "editors/channels/zone_editor.h"
#include "editors/contacts/address_book_editor.h"
#include "editors/contacts/contact_editor.h"
#include "editors/contacts/friend_marks.h"
#include "editors/contacts/group_list_editor.h"
#include "editors/contacts/key_editors.h"
#include "editors/contacts/one_touch_editor.h"
#include "editors/contacts/radio_id_editor.h"
#include "editors/contacts/sms_editor.h"
#include "editors/contacts/talker_alias_editor.h"
#include "editors/signalling/alert_editor.h"
#include "editors/signalling/dtmf_editor.h"
#include "editors/signalling/five_tone_editor.h"
#include "editors/signalling/two_tone_editor.h"
#include "shell/command_registry.h"

namespace tz {

namespace {

// Opens an editor of type E on the current record of its list, over the active window.
template <class E>
void OpenEditor() {
  // The active window is asked for at each opening, not at registration, when there may be none
  // yet. If no window is active, Qt returns null and the editor has no parent. The editor is
  // destroyed when the function ends.
  E editor(QApplication::activeWindow());
  ShowEditorModal(editor);
}

}  // namespace

// Must run before the shell looks up an editor or a command that is registered here. The keys are
// the link to the callers: a changed command name or list kind is no longer found under the old
// one.
void RegisterEditors() {
  Editors().Register(list_kind::kChannels, &OpenEditor<ChannelEditor>);
  Editors().Register(list_kind::kZones, &OpenEditor<ZoneEditor>);
  Editors().Register(list_kind::kScanLists, &OpenEditor<ScanListEditor>);
  Editors().Register(list_kind::kRoamChannels, &OpenEditor<RoamChannelEditor>);
  Editors().Register(list_kind::kRoamZones, &OpenEditor<RoamZoneEditor>);
  Editors().Register(list_kind::kZoneBars, &OpenEditor<PositionZoneEditor>);
  RegisterAprsCommands();
  Editors().Register(list_kind::kGroupLists, &OpenEditor<GroupListEditor>);
  // Tree item 28.
  Commands().Register("Frm_OneKey", [] {
    OneTouchEditor editor(QApplication::activeWindow());
    ShowEditorModal(editor);
  });
  // Tree item 30.
  Commands().Register("Frm_Friend", [] {
    FriendListEditor editor(QApplication::activeWindow());
    ShowEditorModal(editor);
  });
  Editors().Register(list_kind::kRadioIds, &OpenEditor<RadioIdEditor>);
  Editors().Register(list_kind::kAddressBook, &OpenEditor<AddressBookEditor>);
  // ContactEditor serves two lists and takes the kind as its first argument. OpenEditor passes
  // only the parent window, so each list has a function of its own that names the kind.
  Editors().Register(list_kind::kContacts, [] {
    ContactEditor editor(ListKind::Contacts, QApplication::activeWindow());
    ShowEditorModal(editor);
  });
  Editors().Register(list_kind::kDigitContacts, [] {
    ContactEditor editor(ListKind::DigitContacts, QApplication::activeWindow());
    ShowEditorModal(editor);
  });
  // The broadcast receivers' channels: one window, each list with its own table.
  for (const BandChannelWindow* window : {&kFmChannelWindow, &kAmChannelWindow})
    Editors().Register(ListNumber(window->Kind), [window] {
      // The lambda runs long after the loop has ended, so it holds a copy of the pointer; a
      // reference to the loop variable would dangle. The window table it points to must live as
      // long as the registry.
      BandChannelEditor editor(*window, QApplication::activeWindow());
      ShowEditorModal(editor);
    });
  Editors().Register(list_kind::kAutoRepOffsets, &OpenEditor<OffsetEditor>);
  Editors().Register(list_kind::kPrefabSms, &OpenEditor<SmsEditor>);
  Editors().Register(list_kind::kAesKeys, &OpenEditor<AesKeyEditor>);
  Editors().Register(list_kind::kEncryptionCodes, &OpenEditor<CodePairEditor>);
  Editors().Register(list_kind::kArc4Keys, &OpenEditor<Arc4KeyEditor>);
  // Goes through the function its module offers, which builds and shows the window itself.
  Commands().Register("Frm_TxAlias", [] { EditTalkerAlias(QApplication::activeWindow()); });
  Commands().Register("MnuToolDefaultCH", [] { EditDefaultChannel(QApplication::activeWindow()); });
  // The settings windows of the tree and the View menu.
  Commands().Register("FrmDTMF", &OpenEditor<DtmfEditor>);
  // These windows are opened by command name, not from a list. OpenEditor still fits, because it
  // takes no arguments and does not use the list kind.
  Commands().Register("Frm2Tone", &OpenEditor<TwoToneEditor>);
  Commands().Register("FrmAlert", &OpenEditor<AlertEditor>);
  Commands().Register("MnuToolZoneHide", [] { ShowZoneHideTool(QApplication::activeWindow()); });
  Commands().Register("MnuToolChannelalias", [] { ShowChannelAliasTool(QApplication::activeWindow()); });
  Commands().Register("Frm5Tone", &OpenEditor<FiveToneEditor>);
}

}  // namespace tz
