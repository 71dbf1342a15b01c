#pragma once

#include <QApplication>

#include <memory>

class QTranslator;

namespace gv::ui {

class Form;

// The application object of every program of the suite (and of the tests that need what it
// adds). It speaks Japanese: Qt's own texts (the buttons of message boxes, the context menus of
// the editors, the file dialogs) come from Qt's Japanese translations. And it is the last line
// of defence against a fault: an exception that escapes the delivery of any event (a plain Qt
// slot, a paint, a timer of Qt's own) is written to the error log and shown in a box as an error
// that escapes a form's handlers is, and the program goes on instead of ending.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Ends the program's event loop (status 0) once its main window unloads, by its own button,
    // its function key or the close box. A program that outlived its window would keep its
    // database connection open, unseen, one more at every start.
    static void endWithWindow(Form& window);

    // Whether Qt's Japanese translations were found and are in use.
    bool japaneseTexts() const { return translator_ != nullptr; }

  private:
    std::unique_ptr<QTranslator> translator_;
    // Boxes shown for escaped errors that are open now: an error escaping while one is open (a
    // repaint behind the box failing again) is written to the log without a box of its own.
    int openBoxes_ = 0;
};

}  // namespace gv::ui
