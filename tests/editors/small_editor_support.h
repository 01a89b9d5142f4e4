#pragma once
// Opening one of the small record editors on a row of its list, as the main window does
// (shown, not modal), for the tests of the editors built on the record editor frame.
#include <QApplication>
#include <memory>
#include <utility>

#include "core/edit_state.h"
#include "core/list_kinds.h"
#include "platform/codepage.h"

namespace tz::test {

template <class E, class... A>
std::unique_ptr<E> OpenEditorAt(ListKind kind, int row, A&&... args) {
  Edit().ListKind = ListNumber(kind);
  Edit().CurRow[static_cast<std::size_t>(ListNumber(kind))] = row;
  auto editor = std::make_unique<E>(std::forward<A>(args)...);
  editor->Form_Load();
  editor->show();
  QApplication::processEvents();
  return editor;
}

// The data code page for the test's lifetime; the one before it comes back afterwards.
class CodePageScope {
 public:
  explicit CodePageScope(int codePage) : saved_(DataCodePage()) { ok_ = SetDataCodePage(codePage); }
  ~CodePageScope() { SetDataCodePage(saved_); }
  bool Ok() const { return ok_; }

 private:
  int saved_;
  bool ok_ = false;
};

}  // namespace tz::test
