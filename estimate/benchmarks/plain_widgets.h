// The floor of a window's opening: a plain Qt program making the widgets a form shows when it
// opens, with their places, texts, list items, grid cells, fonts and colours, showing and
// painting them, and deleting them again. The widgets are read once from the form as it shows
// on opening (what is hidden then, such as the wizard's later steps, is left out), so the
// floor follows the form's design.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <memory>
#include <vector>

namespace garavio::estimate::bench {

// An opening is timed until the window first paints, as a person sees it open: the openings and
// their plain Qt floors alike let pending events run, while one lives, until a widget of the
// window has painted.
class FirstPaint : public QObject {
  public:
    FirstPaint() { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstPaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstPaint(const FirstPaint&) = delete;
    FirstPaint& operator=(const FirstPaint&) = delete;

    // Lets pending events run until the window has painted; false when it never did.
    bool wait(QWidget* window) {
        constexpr int kPasses = 20;
        for (int pass = 0; pass < kPasses && !painted_.contains(window); ++pass) {
            QCoreApplication::processEvents();
        }
        return painted_.contains(window);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            painted_.insert(static_cast<QWidget*>(watched)->window());
        }
        return false;
    }

  private:
    QSet<QWidget*> painted_;
};

class PlainWidgets {
  public:
    // Reads the widgets shown in window, in the order they were made.
    void read(QWidget* window) {
        nodes_.clear();
        size_ = window->size();
        readChildren(window, -1);
        madeByForm_ = int(window->findChildren<QWidget*>().size());
    }
    // The widgets the plain program makes itself (their parts not counted).
    int count() const { return int(nodes_.size()); }
    // Every Qt widget the form had made, shown or hidden, parts included.
    int madeByForm() const { return madeByForm_; }

    // Makes the window and its widgets, shows and paints it, and deletes it. With an owner, the
    // owner is disabled while the window is open and enabled and repainted after it closed, as
    // the forms' dialogs do.
    void openOnce(QWidget* owner) const {
        if (owner != nullptr) {
            owner->setEnabled(false);
        }
        // A window of its own, as the forms' windows are (the owner only disabled meanwhile).
        auto window = std::make_unique<QWidget>();
        window->resize(size_);
        std::vector<QWidget*> made;
        made.reserve(nodes_.size());
        for (const Node& node : nodes_) {
            made.push_back(make(node, node.parent < 0 ? window.get() : made[node.parent]));
        }
        {
            FirstPaint firstPaint;
            window->show();
            firstPaint.wait(window.get());
        }
        window.reset();
        if (owner != nullptr) {
            owner->setEnabled(true);
            QCoreApplication::processEvents();
        }
    }

  private:
    enum class Kind {
        Panel,
        Group,
        Label,
        LineEdit,
        TextEdit,
        Combo,
        Button,
        Radio,
        Check,
        Table,
        Tabs,
        Progress
    };
    struct Node {
        Kind kind = Kind::Panel;
        int parent = -1;
        QRect geometry;
        QString text;
        QStringList items;  // list items, tab texts, or grid cells row by row
        int rows = 0, cols = 0;
        bool editable = false;
        QFont font;
        QPalette palette;
        bool ownFont = false, ownPalette = false;
    };

    static Kind kindOf(const QWidget* w) {
        if (qobject_cast<const QLabel*>(w)) {
            return Kind::Label;
        }
        if (qobject_cast<const QLineEdit*>(w)) {
            return Kind::LineEdit;
        }
        if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) {
            return Kind::TextEdit;
        }
        if (qobject_cast<const QComboBox*>(w)) {
            return Kind::Combo;
        }
        if (qobject_cast<const QRadioButton*>(w)) {
            return Kind::Radio;
        }
        if (qobject_cast<const QCheckBox*>(w)) {
            return Kind::Check;
        }
        if (qobject_cast<const QPushButton*>(w)) {
            return Kind::Button;
        }
        if (qobject_cast<const QAbstractItemView*>(w)) {
            return Kind::Table;
        }
        if (qobject_cast<const QTabBar*>(w)) {
            return Kind::Tabs;
        }
        if (qobject_cast<const QProgressBar*>(w)) {
            return Kind::Progress;
        }
        if (qobject_cast<const QGroupBox*>(w)) {
            return Kind::Group;
        }
        return Kind::Panel;
    }

    void readChildren(QWidget* parent, int parentNode) {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w == nullptr || w->isWindow() || w->isHidden()) {
                continue;
            }
            Node node;
            node.kind = kindOf(w);
            node.parent = parentNode;
            node.geometry = w->geometry();
            node.ownFont = w->testAttribute(Qt::WA_SetFont);
            node.font = w->font();
            node.ownPalette = w->testAttribute(Qt::WA_SetPalette);
            node.palette = w->palette();
            readContents(w, node);
            nodes_.push_back(node);
            // A composite widget (a list, a grid, an edit line) makes its parts itself.
            if (node.kind == Kind::Panel || node.kind == Kind::Group) {
                readChildren(w, int(nodes_.size()) - 1);
            }
        }
    }

    static void readContents(QWidget* w, Node& node) {
        switch (node.kind) {
            case Kind::Label:
                node.text = static_cast<QLabel*>(w)->text();
                break;
            case Kind::LineEdit:
                node.text = static_cast<QLineEdit*>(w)->text();
                break;
            case Kind::TextEdit:
                if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                    node.text = plain->toPlainText();
                } else {
                    node.text = static_cast<QTextEdit*>(w)->toPlainText();
                }
                break;
            case Kind::Combo: {
                auto* box = static_cast<QComboBox*>(w);
                for (int i = 0; i < box->count(); ++i) {
                    node.items.append(box->itemText(i));
                }
                node.editable = box->isEditable();
                node.text = box->currentText();
                break;
            }
            case Kind::Button:
            case Kind::Radio:
            case Kind::Check:
                node.text = static_cast<QAbstractButton*>(w)->text();
                break;
            case Kind::Group:
                node.text = static_cast<QGroupBox*>(w)->title();
                break;
            case Kind::Tabs: {
                auto* bar = static_cast<QTabBar*>(w);
                for (int i = 0; i < bar->count(); ++i) {
                    node.items.append(bar->tabText(i));
                }
                break;
            }
            case Kind::Table: {
                const QAbstractItemModel* model = static_cast<QAbstractItemView*>(w)->model();
                if (model != nullptr) {
                    node.rows = model->rowCount();
                    node.cols = model->columnCount();
                    for (int r = 0; r < node.rows; ++r) {
                        for (int c = 0; c < node.cols; ++c) {
                            node.items.append(model->index(r, c).data().toString());
                        }
                    }
                }
                break;
            }
            case Kind::Panel:
            case Kind::Progress:
                break;
        }
    }

    static QWidget* make(const Node& node, QWidget* parent) {
        QWidget* w = nullptr;
        switch (node.kind) {
            case Kind::Panel:
                w = new QWidget(parent);
                break;
            case Kind::Group:
                w = new QGroupBox(node.text, parent);
                break;
            case Kind::Label:
                w = new QLabel(node.text, parent);
                break;
            case Kind::LineEdit:
                w = new QLineEdit(node.text, parent);
                break;
            case Kind::TextEdit:
                w = new QPlainTextEdit(node.text, parent);
                break;
            case Kind::Combo: {
                auto* box = new QComboBox(parent);
                box->setEditable(node.editable);
                box->addItems(node.items);
                if (node.editable) {
                    box->setEditText(node.text);
                }
                w = box;
                break;
            }
            case Kind::Button:
                w = new QPushButton(node.text, parent);
                break;
            case Kind::Radio:
                w = new QRadioButton(node.text, parent);
                break;
            case Kind::Check:
                w = new QCheckBox(node.text, parent);
                break;
            case Kind::Table: {
                auto* view = new QTableView(parent);
                auto* model = new QStandardItemModel(node.rows, node.cols, view);
                for (int r = 0; r < node.rows; ++r) {
                    for (int c = 0; c < node.cols; ++c) {
                        model->setItem(r, c, new QStandardItem(node.items.at(r * node.cols + c)));
                    }
                }
                view->setModel(model);
                w = view;
                break;
            }
            case Kind::Tabs: {
                auto* bar = new QTabBar(parent);
                for (const QString& text : node.items) {
                    bar->addTab(text);
                }
                w = bar;
                break;
            }
            case Kind::Progress:
                w = new QProgressBar(parent);
                break;
        }
        w->setGeometry(node.geometry);
        if (node.ownFont) {
            w->setFont(node.font);
        }
        if (node.ownPalette) {
            w->setPalette(node.palette);
            w->setAutoFillBackground(true);
        }
        return w;
    }

    QSize size_;
    std::vector<Node> nodes_;
    int madeByForm_ = 0;
};

}  // namespace garavio::estimate::bench
