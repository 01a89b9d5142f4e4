#include "editors/register.h"

#include <QApplication>

#include "core/list_kinds.h"
#include "editors/channels/am_channel_editor.h"
#include "editors/channels/channel_editor.h"
#include "editors/channels/fm_channel_editor.h"
#include "editors/channels/offset_editor.h"
#include "editors/contacts/address_book_editor.h"
#include "editors/contacts/contact_editor.h"
#include "editors/contacts/key_editors.h"
#include "editors/contacts/radio_id_editor.h"
#include "editors/contacts/sms_editor.h"
#include "editors/contacts/talker_alias_editor.h"
#include "shell/command_registry.h"

namespace tz {

namespace {

// Opens an editor of type E on the current record of its list, over the active window.
template <class E>
void OpenEditor() {
  E editor(QApplication::activeWindow());
  ShowEditorModal(editor);
}

}  // namespace

void RegisterEditors() {
  Editors().Register(list_kind::kChannels, &OpenEditor<ChannelEditor>);
  Editors().Register(list_kind::kRadioIds, &OpenEditor<RadioIdEditor>);
  Editors().Register(list_kind::kAddressBook, &OpenEditor<AddressBookEditor>);
  Editors().Register(list_kind::kContacts, [] {
    ContactEditor editor(ListKind::Contacts, QApplication::activeWindow());
    ShowEditorModal(editor);
  });
  Editors().Register(list_kind::kDigitContacts, [] {
    ContactEditor editor(ListKind::DigitContacts, QApplication::activeWindow());
    ShowEditorModal(editor);
  });
  Editors().Register(list_kind::kFmChannels, &OpenEditor<FmChannelEditor>);
  Editors().Register(list_kind::kAmChannels, &OpenEditor<AmChannelEditor>);
  Editors().Register(list_kind::kAutoRepOffsets, &OpenEditor<OffsetEditor>);
  Editors().Register(list_kind::kPrefabSms, &OpenEditor<SmsEditor>);
  Editors().Register(list_kind::kAesKeys, &OpenEditor<AesKeyEditor>);
  Editors().Register(list_kind::kEncryptionCodes, &OpenEditor<CodePairEditor>);
  Editors().Register(list_kind::kArc4Keys, &OpenEditor<Arc4KeyEditor>);
  Commands().Register("Frm_TxAlias", [] { EditTalkerAlias(QApplication::activeWindow()); });
  Commands().Register("MnuToolDefaultCH", [] { EditDefaultChannel(QApplication::activeWindow()); });
}

}  // namespace tz
