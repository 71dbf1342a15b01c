/*
 * Stands in for the workstation's printers in tests and offers helpers that pick items out of a
 * finished document by control name. A print that reaches a queue ends in printOnQueue, which
 * records a job; printWithDialog first takes the next prepared answer and marks the job as coming
 * from a dialog through two members that printOnQueue reads.
 */
#include "platform/report/testing/fake_print_system.h"

namespace gv::report::testing {

FakePrintSystem::FakePrintSystem(QStringList queues, QString defaultQueue)
    : queues_(std::move(queues)), default_(std::move(defaultQueue)) {
    install();
}

FakePrintSystem::~FakePrintSystem() = default;

QStringList FakePrintSystem::printerNames() const {
    return queues_ + QStringList{kPdfPrinter};
}

QString FakePrintSystem::defaultPrinterName() const {
    // Without a default queue the PDF printer is the default, so the name answered is always one
    // that printerNames lists.
    return default_.isEmpty() ? kPdfPrinter : default_;
}

void FakePrintSystem::printOnQueue(const Document& document, const QString& queue) {
    jobs_.push_back(Job{queue, document.setup.caption, int(document.pages.size()), document.setup, inDialog_,
                        pendingPreset_});
}

bool FakePrintSystem::printWithDialog(const Document& document, const QString& deviceName) {
    // Counted before the answer is looked at, so cancelled and unanswered dialogs count too.
    ++dialogsShown_;
    if (dialogAnswers_.empty()) {
        return false;
    }
    const QString chosen = dialogAnswers_.front();
    // Removed before the test for an empty name, so a cancelling answer is used up and the next
    // dialog gets the one after it.
    dialogAnswers_.pop_front();
    if (chosen.isEmpty()) {
        return false;
    }
    // Both members must be set before print, because printOnQueue copies them into the job; they
    // are cleared afterwards so that a later direct print is not recorded as a dialog's.
    inDialog_ = true;
    pendingPreset_ = resolve(deviceName);
    print(document, chosen);
    inDialog_ = false;
    pendingPreset_.clear();
    return true;
}

QStringList textsOf(const Document& document, const QString& name) {
    QStringList texts;
    for (const Page& page : document.pages) {
        for (const PageItem& item : page.items) {
            if (const auto* text = std::get_if<TextItem>(&item); text != nullptr && text->name == name) {
                texts.append(text->text);
            }
        }
    }
    return texts;
}

const TextItem* textItem(const Page& page, const QString& name) {
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item); text != nullptr && text->name == name) {
            return text;
        }
    }
    return nullptr;
}

const LineItem* lineItem(const Page& page, const QString& name) {
    for (const PageItem& item : page.items) {
        if (const auto* line = std::get_if<LineItem>(&item); line != nullptr && line->name == name) {
            return line;
        }
    }
    return nullptr;
}

// Equals the number of records only for a control that prints exactly one text item per record.
int countOn(const Page& page, const QString& name) {
    int n = 0;
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item); text != nullptr && text->name == name) {
            ++n;
        }
    }
    return n;
}

}  // namespace gv::report::testing
