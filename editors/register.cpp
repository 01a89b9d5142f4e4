#include "editors/register.h"

#include <QApplication>

#include "core/list_kinds.h"
#include "editors/channels/channel_editor.h"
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
  E editor(QApplication::activeWindow());
  ShowEditorModal(editor);
}

}  // namespace

void RegisterEditors() {
  Editors().Register(list_kind::kChannels, &OpenEditor<ChannelEditor>);
  Commands().Register("MnuToolDefaultCH", [] { EditDefaultChannel(QApplication::activeWindow()); });
  // The settings windows of the tree and the View menu.
  Commands().Register("FrmDTMF", &OpenEditor<DtmfEditor>);
  Commands().Register("Frm2Tone", &OpenEditor<TwoToneEditor>);
  Commands().Register("FrmAlert", &OpenEditor<AlertEditor>);
  Commands().Register("Frm5Tone", &OpenEditor<FiveToneEditor>);
}

}  // namespace tz
