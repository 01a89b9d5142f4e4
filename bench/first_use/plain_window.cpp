// The floor of the start-up: a plain Qt main window with a menu bar, a tree and a table, and
// nothing of ours, ended when it has first been drawn.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>

#include "bench/first_use/first_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tz::bench::EndAtFirstDrawnWindow end;
  app.installEventFilter(&end);
  QMainWindow window;
  for (const char* title : {"File", "View", "Radio", "Settings", "Tools", "Help"}) {
    QMenu* menu = window.menuBar()->addMenu(title);
    for (int i = 1; i <= 5; ++i) menu->addAction(QString("%1 %2").arg(title).arg(i));
  }
  auto* splitter = new QSplitter;
  auto* tree = new QTreeWidget;
  for (int i = 0; i < 20; ++i) new QTreeWidgetItem(tree, {QString("Item %1").arg(i)});
  auto* table = new QTableWidget(100, 12);
  splitter->addWidget(tree);
  splitter->addWidget(table);
  window.setCentralWidget(splitter);
  window.resize(1024, 700);
  window.show();
  return app.exec();
}
