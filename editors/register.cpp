#include "editors/register.h"

#include <QApplication>

#include "core/list_kinds.h"
#include "editors/channels/channel_editor.h"
#include "editors/contacts/friend_marks.h"
#include "editors/contacts/group_list_editor.h"
#include "editors/contacts/one_touch_editor.h"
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
  Commands().Register("MnuToolDefaultCH", [] { EditDefaultChannel(QApplication::activeWindow()); });
}

}  // namespace tz
