#pragma once
#include <QMainWindow>

namespace tz {

// The main window of the program: the tree of lists and the grids.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace tz
