#pragma once

#include "platform/values/run_time_error.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace gv::suite {

// The cipher of the field values of the local reference files. Keyed and reversible: the
// same text under the same key and selectors always gives the same stored text (so SQL
// equality and grouping on stored values work), and the stored text is upper-case hex,
// safe between quotes in SQL. The two selectors (0 or 1 each, chosen per field by the
// caller) are part of the key: a value stored under one pair does not read under another.
//
// The callers' key (SetKey) is joined with the workstation's site key, setting "CipherKey"
// of section LocalSetting of the local settings file, whose built-in default the sample
// reference files are made with.
class FieldCipher {
  public:
    static constexpr long kBadSelector = 5;  // a selector other than 0 or 1
    static constexpr long kNotStored = 13;   // a stored text that is not the cipher's output

    class Error : public RunTimeError {
      public:
        Error(long number, const QString& text) : RunTimeError(std::int32_t(number), text) {}
    };

    // The site key as the settings give it (the built-in default when not set).
    static QString siteKey();

    FieldCipher();
    // A cipher with the given site key instead of the settings' (the reference-file tools).
    explicit FieldCipher(const QString& siteKey);

    void SetKey(const QString& key);
    // Throws FieldCipher::Error; the number and text are also kept for LastError*.
    QString Encipher(QStringView plain, int mode1, int mode2);
    QString Decipher(QStringView stored, int mode1, int mode2);
    long LastErrorNumber() const { return lastErrorNumber_; }
    QString LastErrorText() const { return lastErrorText_; }

  private:
    // The head of the stream, valid until the keys change or a longer head is asked for.
    QByteArrayView keystream(qsizetype length, int mode1, int mode2) const;
    [[noreturn]] void fail(long number, const QString& text);

    QString siteKey_;
    QString key_;
    // The stream of each pair of selectors under the current keys, as long as the longest
    // text asked for so far: every text of a file is ciphered under the same keys, and a
    // shorter text's stream is the head of a longer one's.
    mutable QByteArray streams_[2][2];
    long lastErrorNumber_ = 0;
    QString lastErrorText_;
};

}  // namespace gv::suite
