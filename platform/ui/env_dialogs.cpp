// The environment's file dialogs and clipboard on screen.
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "platform/ui/env.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"

namespace gv::ui {

// Turns a dialog description into a Qt file dialog and passes clipboard calls to the application's
// clipboard. Filters arrive as label and pattern parts separated by bars, and showFileDialog
// offers them only when at least one pair yields a pattern. "Text|*.txt;*.CSV" becomes "Text
// (*.txt *.TXT *.CSV *.csv)".
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A last label without patterns is dropped; an empty filter splits into one part and gives no
    // filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            for (const QString& spelling : {trimmed, trimmed.toLower(), trimmed.toUpper()}) {
                if (!spelling.isEmpty() && !patterns.contains(spelling)) {
                    patterns.append(spelling);
                }
            }
        }
        if (!patterns.isEmpty()) {
            // Both values go in through one arg call, so a "%1" inside a label stays as written.
            filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' ')));
        }
    }
    return filters;
}

std::optional<QString> Env::showFileDialog(const FileDialog& spec) {
    Form* active = Form::active();
    QFileDialog dialog(active != nullptr ? active->window() : nullptr, spec.title, spec.initDir);
    if (spec.kind == FileDialog::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting by default, so the option is set when the flag is absent.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (spec.flags & OverwritePrompt) == 0);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Without FileMustExist the answer may name a file that does not exist.
        dialog.setFileMode((spec.flags & FileMustExist) != 0 ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    }
    if (const QStringList filters = nameFilters(spec.filter); !filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!spec.fileName.isEmpty()) {
        dialog.selectFile(spec.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

QString Env::clipboardText() const {
    // Empty also when the clipboard holds no text.
    return QGuiApplication::clipboard()->text();
}

void Env::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void Env::clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

}  // namespace gv::ui
