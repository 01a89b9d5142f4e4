// The main window's grid opens each list's editor through the registry, on the list's
// current row.
#include <QDialog>

#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

using SmallEditorsOpenTest = EditorTest;

// Runs each list kind through the path the grid uses: the current list and row are set in the
// shared edit state, the registry opens the editor, and the dialog itself tells which window came
// up. The two contact lists share one window.
TEST_F(SmallEditorsOpenTest, EachListOpensItsEditorOnTheCurrentRow) {
  RegisterEditors();
  const struct {
    ListKind kind;
    const char* window;
  } cases[] = {{ListKind::RadioIds, "Frm_X_Person"},        {ListKind::AddressBook, "Frm_X_CB"},
               {ListKind::Contacts, "Frm_X_Contact"},       {ListKind::DigitContacts, "Frm_X_Contact"},
               {ListKind::FmChannels, "Frm_X_FM"},          {ListKind::AmChannels, "Frm_X_AM"},
               {ListKind::AutoRepOffsets, "Frm_X_AutoRepFreq"}, {ListKind::PrefabSms, "Frm_X_SMS"},
               {ListKind::AesKeys, "Frm_X_EMG_Code"},       {ListKind::EncryptionCodes, "Frm_X_EMG_Code1"},
               {ListKind::Arc4Keys, "Frm_x_ARC4"}};
  for (const auto& c : cases) {
    Edit().ListKind = ListNumber(c.kind);
    // Row 2, not 1, so that the "---2" in the title can only come from this row.
    Edit().CurRow[static_cast<std::size_t>(ListNumber(c.kind))] = 2;
    std::string opened;
    QString title;
    {
      // Must exist before Open(), which does not return while the dialog is up; rejecting it there
      // lets the test go on.
      ScopedModalDriver driver([&](QDialog& d) {
        opened = d.objectName().toStdString();
        title = d.windowTitle();
        d.reject();
      });
      ASSERT_TRUE(Editors().Open(ListNumber(c.kind))) << c.window;
    }
    EXPECT_EQ(opened, c.window);
    EXPECT_TRUE(title.endsWith("---2")) << title.toStdString();
  }
}

}  // namespace
}  // namespace tz::test
