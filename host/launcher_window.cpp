#include "launcher_window.h"

#include "database_notice.h"
#include "panel_support.h"
#include "platform/settings/install_root.h"
#include "platform/ui/env.h"
#include "platform/ui/form_window.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace garavio::host {

namespace {

constexpr int kWidthPx = 760;
constexpr int kHeightPx = 740;
constexpr int kScreenMarginPx = 24;
constexpr int kCascadePx = 28;
constexpr int kLogLines = 3;

}  // namespace

LauncherWindow::LauncherWindow(std::vector<LauncherEntry> entries)
    : Form(QStringLiteral("FLauncher")), entries_(std::move(entries)) {
    setCaption(QStringLiteral("Garavio ランチャー"));
    QWidget* central = window();
    auto* layout = new QVBoxLayout(central);
    // Close rows, so that the list has the height.
    layout->setSpacing(4);
    layout->setContentsMargins(8, 6, 8, 6);

    layout->addWidget(new QLabel(QStringLiteral("インストール先: %1").arg(gv::InstallRoot::home()), central));
    auto* database = new QLabel(QStringLiteral("データベース: %1").arg(suiteDatabaseName()), central);
    database->setObjectName(QStringLiteral("databaseName"));
    database->setWordWrap(true);
    database->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(database);
    notice_ = databaseNoticeLabel(suiteDatabaseProblem());
    layout->addWidget(notice_);

    tree_ = new QTreeWidget(central);
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QStringLiteral("画面"), QStringLiteral("説明")});
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const LauncherEntry& entry = entries_[static_cast<size_t>(i)];
        if (group == nullptr || group->text(0) != entry.group) {
            group = new QTreeWidgetItem(tree_, {entry.group});
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {entry.caption, entry.description});
        item->setData(0, Qt::UserRole, i);
        if (first == nullptr) {
            first = item;
        }
    }
    if (entries_.empty()) {
        new QTreeWidgetItem(tree_, {QStringLiteral("(まだ画面はありません)")});
    }
    tree_->setCurrentItem(first);
    layout->addWidget(tree_, 1);

    open_ = new QPushButton(QStringLiteral("開く"), central);
    // Enter on the focused button presses it, as on every button of the suite.
    open_->setAutoDefault(true);
    layout->addWidget(open_);
    QObject::connect(open_, &QPushButton::clicked, this, [this] { openCurrent(); });
    // Enter on an item, or a double click, opens it.
    QObject::connect(tree_, &QTreeWidget::itemActivated, this, [this] { openCurrent(); });

    log_ = new QPlainTextEdit(central);
    log_->setReadOnly(true);
    log_->setMaximumBlockCount(500);
    log_->setPlaceholderText(QStringLiteral("画面から返されたイベントがここに表示されます。"));
    // A few lines: the list above takes the height.
    log_->setFixedHeight(log_->fontMetrics().lineSpacing() * kLogLines + 2 * log_->frameWidth() + 8);
    layout->addWidget(log_);

    // Tall enough for every group and entry of the list without scrolling, as far as the screen
    // allows; never less than the usual size.
    const gv::ui::Rect screen = gv::ui::Env::get().screen();
    const int screenHeightPx = gv::ui::toPixels(screen.height);
    const int otherPx = layout->sizeHint().height() - tree_->sizeHint().height();
    const int heightPx =
        std::min(std::max(kHeightPx, otherPx + listHeightPx()),
                 std::max(kHeightPx / 2, screenHeightPx - gv::ui::FormWindow::kFrameHeightPx));
    move({0, 0, gv::ui::toTwips(kWidthPx + gv::ui::FormWindow::kFrameWidthPx),
          gv::ui::toTwips(heightPx + gv::ui::FormWindow::kFrameHeightPx)});
    // At the screen's left, so that the panels it opens find room beside it.
    move({std::min(gv::ui::toTwips(kScreenMarginPx), screen.width / 2 - Width() / 2),
          std::max(0, screen.height / 2 - Height() / 2), Width(), Height()});
    tree_->setFocus();
    // Closing the launcher ends the suite: every other window is asked first, and one the
    // person keeps open keeps the launcher too.
    on(gv::ui::Ev::QueryUnload, [this](gv::ui::Event& event) {
        if (event.unloadMode == 0 && !closeOtherWindows()) {
            event.cancel = true;
        }
    });
}

bool LauncherWindow::closeOtherWindows() {
    const QList<gv::ui::Form*> forms = gv::ui::Form::all();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        QPointer<gv::ui::Form> form = *it;
        // Owned windows (pickers, dialogs) are their owner's to close; a hidden one asks nothing.
        if (form == nullptr || form == this || !form->isLoaded() || !form->isShown() ||
            form->owner() != nullptr) {
            continue;
        }
        // A window under a dialog of its own cannot be closed now: the dialog is in front.
        if (!form->Enabled()) {
            return false;
        }
        if (!form->unload(0)) {
            if (form != nullptr && form->isShown()) {
                form->activate();
            }
            return false;
        }
    }
    return true;
}

int LauncherWindow::listHeightPx() const {
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        ++rows;
    }
    return rows * tree_->sizeHintForRow(0) + tree_->header()->sizeHint().height() + 2 * tree_->frameWidth() +
           4;
}

void LauncherWindow::placeBeside(QWidget* panel) const {
    const gv::ui::Rect screen = gv::ui::Env::get().screen();
    const QRect anchor(gv::ui::toPixels(Left()), gv::ui::toPixels(Top()), gv::ui::toPixels(Width()),
                       gv::ui::toPixels(Height()));
    if (!panel->testAttribute(Qt::WA_Resized)) {
        panel->adjustSize();
    }
    const QSize frame(panel->width() + gv::ui::FormWindow::kFrameWidthPx,
                      panel->height() + gv::ui::FormWindow::kFrameHeightPx);
    // Each panel already open beside the launcher moves the next one down a little.
    int open = 0;
    for (const QWidget* other : window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        open += other != panel && other->isVisible() ? 1 : 0;
    }
    const QPoint at =
        besidePosition(anchor.translated(0, open * kCascadePx), frame,
                       QRect(0, 0, gv::ui::toPixels(screen.width), gv::ui::toPixels(screen.height)));
    panel->move(at);
    keepOnScreen(*panel);
}

void LauncherWindow::report(const QString& line) {
    log_->appendPlainText(line);
}

QString LauncherWindow::databaseNotice() const {
    return notice_->isHidden() ? QString() : notice_->text();
}

void LauncherWindow::openCurrent() {
    // While a picker it opened is open, the launcher is disabled and opens nothing more.
    if (!Enabled()) {
        return;
    }
    QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr || !item->data(0, Qt::UserRole).isValid()) {
        return;
    }
    const auto index = static_cast<size_t>(item->data(0, Qt::UserRole).toInt());
    if (index < entries_.size() && entries_[index].open) {
        entries_[index].open(*this);
    }
}

}  // namespace garavio::host
