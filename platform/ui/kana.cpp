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

// Whether what is composed now replaces the whole of the field's text: it is empty, or all of
// it is selected (the input method's first reading takes the selection away).
bool replacesWholeText(const Control& source) {
    const auto* field = dynamic_cast<const Field*>(&source);
    if (field == nullptr) {
        return false;
    }
    const int length = int(field->Text().size());
    return length == 0 || (field->SelStart() == 0 && field->SelLength() == length);
}

}  // namespace

void Kana::setText(const QString& text) {
    startAnew_ = false;
    Field::setText(text);
}

void Kana::sourceComposing(Control* source, const QString& preedit, const QString& commit) {
    if (source == nullptr || source != source_) {
        return;
    }
    // The source is seen here before its widget takes the event: as the name stood when the
    // composition began.
    if (!composing_ && (!preedit.isEmpty() || !commit.isEmpty()) && replacesWholeText(*source)) {
        startAnew_ = true;
    }
    if (!commit.isEmpty()) {
        // Kana committed without a conversion is its own reading.
        const QString reading = isReading(commit) ? commit : reading_;
        reading_.clear();
        if (!reading.isEmpty()) {
            const QString before = startAnew_ ? QString() : Text();
            Field::setText(before + halfWidthKatakana(reading));
            startAnew_ = false;
            raise(Ev::Reading);
        }
    }
    // A reading shown after the commit belongs to the next composition.
    if (isReading(preedit)) {
        reading_ = preedit;
    }
    composing_ = !preedit.isEmpty();
}

}  // namespace gv::ui
