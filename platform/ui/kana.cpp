#include "platform/ui/kana.h"

#include "platform/values/width.h"

namespace gv::ui {

namespace {

// A composition still in kana, before the person converted it.
bool isReading(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC ||
                          (u >= 0xFF66 && u <= 0xFF9F);
        if (!kana) {
            return false;
        }
    }
    return true;
}

QString halfWidthKatakana(const QString& reading) {
    QString katakana = reading;
    for (QChar& c : katakana) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) {
            c = QChar(char16_t(c.unicode() + 0x60));
        }
    }
    return gv::width::narrow(katakana);
}

}  // namespace

void Kana::sourceComposing(Control* source, const QString& preedit, const QString& commit) {
    if (source == nullptr || source != source_) {
        return;
    }
    if (isReading(preedit)) {
        reading_ = preedit;
    }
    if (commit.isEmpty()) {
        return;
    }
    // Kana committed without a conversion is its own reading.
    const QString reading = isReading(commit) ? commit : reading_;
    reading_.clear();
    if (reading.isEmpty()) {
        return;
    }
    setText(Text() + halfWidthKatakana(reading));
    raise(Ev::Reading);
}

}  // namespace gv::ui
