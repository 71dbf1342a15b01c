#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace gv::ui {

// The widths in pixels of many texts in a font and its bold weight, each as
// QFontMetrics::horizontalAdvance gives it, for fitting columns to a long list's texts. A text
// that recurs among the last few thousand asked is measured once; the texts not known are asked
// for first and measured together, a large batch shared among threads of this object's own
// (started at the first large batch and ended with it), each measuring with fonts it made itself.
// Shaping a text is what measuring it costs, and a list of names and numbers has tens of
// thousands of texts seen once.
class TextWidths {
  public:
    TextWidths(const QString& fontName, double points);
    ~TextWidths();
    TextWidths(const TextWidths&) = delete;
    TextWidths& operator=(const TextWidths&) = delete;

    // A text's width is written to *width now when it is known, else at the next measure();
    // *width must stay in place until then.
    void ask(const QString& text, bool bold, int* width);
    // Measures every text asked for and not known, and writes each width still owed.
    void measure();

  private:
    class Threads;
    struct Owed {
        int* width;
        int font;
        int index;
    };

    // A text's width, or while it is still to be measured (owed) its place among the pending.
    struct Known {
        int value = 0;
        bool owed = false;
    };

    QString fontName_;
    double points_;
    // Per font (0 normal, 1 bold): the texts known, in two generations (the recent one set aside
    // whole once a measure leaves it full), so the room they take does not grow with the texts
    // each seen once. A recent text not yet measured is owed.
    std::array<QHash<QString, Known>, 2> recent_;
    std::array<QHash<QString, Known>, 2> older_;
    // The texts to measure, each once, and the widths owed for them.
    std::array<std::vector<QString>, 2> pending_;
    std::array<std::vector<int>, 2> measured_;
    std::vector<Owed> owed_;
    std::unique_ptr<Threads> threads_;
};

}  // namespace gv::ui
