#pragma once
// The record editor frame: the one window every list editor is made of.
//
// The main window sets the current row of a list kind and opens the kind's editor
// modally. The frame loads the current record (Form_Load), titles the window with the
// editor's title and the record number, enables Previous and Next by the list's capacity,
// and runs the store when Previous, Next or OK is pressed: first the leave rules of text
// boxes still holding a typed value, then the editor's own store; a store that was not
// refused redraws the record's grid row and moves to the neighbour (Previous, Next) or
// closes the window (OK). Cancel and the title-bar close store nothing. A record in use, or
// the one record of a window of one record, that the user left as it loaded is not stored
// at all: OK, Previous and Next with nothing touched change nothing, whatever the editor's
// store would put right.
//
// The content scrolls when the screen is too low (or too narrow) for it; the button row stays
// below it, outside the scrolling part, so OK and Cancel are always in reach. The window opens
// with the focus on the first field the user can see.
//
// An editor derives from RecordEditor, builds its controls into Content(), states its
// controls through a RecordBinder (record_binder.h) and implements ShowRecord and StoreRecord.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/list_desc.h"

class QLineEdit;
class QPushButton;
class QLabel;
class QWidget;

namespace tz {

// What the store does after it stored: the window's direction value.
enum class Direction : std::int8_t { Ok = 0, Previous = 1, Next = 2 };

struct EditorInfo {
  ListKind Kind{};
  std::string Name;           // the window's objectName
  std::int32_t TitleKey = 0;  // language key of the title (section OTHER)
  std::string HelpNode;       // quick-help node of the window; empty: none
  // A window of one record, or of a whole table, rather than an editor of a list's records
  // (DTMF, 2-tone, alarm, APRS, the friend list, the one-touch keys): Previous and Next are
  // hidden, the title is the title key's text alone and `Kind` is not used.
  bool SingleRecord = false;
  // Where the buttons stand in their row; none given: they share the row's width.
  Qt::Alignment ButtonAlign{};
};

class RecordEditor : public QDialog {
  Q_OBJECT
 public:
  explicit RecordEditor(EditorInfo info, QWidget* parent = nullptr);
  ~RecordEditor() override;

  const EditorInfo& Info() const { return info_; }
  const ListDesc& List() const { return Describe(info_.Kind); }

  // Fills and shows the current record; runs on opening and after Previous and Next.
  void Form_Load();
  // The three buttons' handler: the store in that direction. One press stores once; true
  // when the record was stored.
  bool Store(Direction direction);

  // True while Form_Load fills the controls: the change rules that test it stay quiet.
  bool Loading() const { return loading_; }
  // The current record number of the list (1-based; the row on the page for a paged list)
  // and its index in the list's table.
  std::int32_t CurRow() const;
  std::int64_t RecordIndex() const;
  // The last record number that Next may reach.
  std::int32_t LastRow() const;

  // The rule a text box applies when it loses the focus. The store runs it once more for a
  // box whose text changed since its rule last ran, so a value typed last counts even when
  // the button was pressed (or its accelerator typed) with the focus still in the box.
  void AddLeaveRule(QLineEdit* box, std::function<void()> rule);
  // Runs the pending leave rules now.
  void FlushLeaveRules();

  QPushButton* PrevButton() const { return prev_; }
  QPushButton* NextButton() const { return next_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  // The content frame ("Frame23") that holds every control of the editor but the buttons.
  QWidget* Content() const { return content_; }
  // Puts a button of the editor's own at the left end of the button row, after those put
  // there before.
  void AddRowButton(QWidget* button);
  // Enables or disables the whole button row; each button keeps its own state within it.
  void SetButtonRowEnabled(bool on);

  // Form_Load's steps for the editor: its lists, then the record into the working copy
  // and the controls.
  virtual void FillLists() {}
  virtual void ShowRecord() = 0;
  // The editor's steps after Previous and Next were enabled and the loading flag cleared.
  virtual void AfterLoad() {}
  // The store: checks, then writes or deletes the record and runs the upkeep; false when a
  // check refused it (its message shown, nothing written).
  virtual bool StoreRecord() = 0;
  // Whether the editor's working copy holds a change its controls no longer show (an entry
  // the window shows one at a time, left for another): OK then stores, though every control
  // shows what it showed after the load.
  virtual bool ChangedBeyondControls() const { return false; }
  // The list's upkeep (ListDesc::AfterChange) after a store that changed the record. A store
  // that wrote the record back as it was (OK with nothing touched) runs none: the upkeep would
  // rewrite other tables' references that the data held all along.
  void AfterListChange(std::int32_t number, RecordBefore before, bool changed) const {
    if (changed && List().AfterChange) List().AfterChange(number, before);
  }
  // The window title; by default the title key's text, "---" and the record number text.
  virtual QString Title() const;
  // Runs the leave rules of the boxes; an editor that watches other events calls it.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct LeaveRule {
    QLineEdit* Box;
    std::function<void()> Rule;
    bool Pending = false;
  };
  void RunLeaveRule(LeaveRule& r);
  void showEvent(QShowEvent* e) override;
  // Gives the focus to the first field the user can see, unless one has it.
  void FocusFirstField();

  EditorInfo info_;
  QWidget* content_ = nullptr;
  QWidget* buttons_ = nullptr;
  int rowButtons_ = 0;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::vector<LeaveRule> leaveRules_;
  std::vector<QString> loadedStates_;  // what the controls showed after the load
  bool loading_ = false;
  bool storing_ = false;
  bool ruleRunning_ = false;
};

// Shows an editor modally (through the modal driver in tests) and returns when it closed.
void ShowEditorModal(RecordEditor& editor);

// A field's caption on `parent`: named for the window's language texts, which give it the
// text of `key`.
QLabel* Caption(QWidget* parent, const QString& name, std::int32_t key);

}  // namespace tz
