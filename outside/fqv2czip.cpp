/*
 * Searches the address list held in the program and lets the user pick an entry by code, address
 * or postal code. begin() starts from known codes and falls back to the whole list, fill() adds
 * the matching rows, and chosen() finds the entry again through the list index that fill() stored
 * in the row. A second button makes the same choice but sets forZip_, so the caller can tell the
 * two kinds apart.
 */
#include "outside/fqv2czip.h"

#include "outside/qv2czip_addresses.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

namespace {

// Pads with leading zeros: codes 13120, 2 and 0 give 13120-0002-000.
QString codeText(const AddressCodeEntry& entry) {
    // As the vehicle form shows address codes: five, four and three digits.
    return QStringLiteral("%1-%2-%3")
        .arg(entry.code1, 5, 10, QLatin1Char('0'))
        .arg(entry.code2, 4, 10, QLatin1Char('0'))
        .arg(entry.code3, 3, 10, QLatin1Char('0'));
}

}  // namespace

FQV2CZIP::FQV2CZIP()
    : SearchForm(QStringLiteral("FQV2CZIP"), {{QStringLiteral("住所コード"), ByCode},
                                              {QStringLiteral("住所"), ByAddress},
                                              {QStringLiteral("郵便番号"), ByZip}}) {
    gv::ui::Grid* grid = vsList();
    grid->setCols(4);
    const int widths[] = {1500, 4500, 1300, 3600};
    for (int col = 0; col < 4; ++col) {
        grid->setColWidth(col, widths[col]);
    }
    // The postal code alone goes back through its own button, beside 選択.
    gv::ui::CmdBtn* chooseButton = button(10);
    auto* zipOnly = add<gv::ui::CmdBtn>(QStringLiteral("xCmdBtn"), 9);
    // Placed 1260 to the left of 選択 and given its size, so it follows that button if the base
    // form's layout changes.
    zipOnly->setLeft(chooseButton->Left() - 1260);
    zipOnly->setTop(chooseButton->Top());
    zipOnly->setWidth(chooseButton->Width());
    zipOnly->setHeight(chooseButton->Height());
    zipOnly->setCaption(QStringLiteral("〒選択"));
    zipOnly->setVKeyName(QStringLiteral("VK_F10"));
    zipOnly->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) {
        const int row = vsList()->Row();
        // Worked out anew at each click and before choose(), so the flag is already right if the
        // choice closes the window. Row 0 holds the headings and doesn't count as an address.
        forZip_ = row >= 1 && row < vsList()->Rows();
        choose(event.shift);
    });
}

// Joins the leading codes up to the first that is not a positive number, because a later code has
// no meaning without those before it: 13120, 2, 0 gives "13120-2", and 13120, 0, 5 gives "13120".
void FQV2CZIP::begin(const QString& jcd1, const QString& jcd2, const QString& jcd3) {
    QStringList codes;
    for (const QString& code : {jcd1, jcd2, jcd3}) {
        if (!gv::vb::isNumeric(code.trimmed()) || gv::vb::cdbl(gv::Value(code.trimmed())) <= 0) {
            break;
        }
        codes.append(code.trimmed());
    }
    start(ByCode, codes.join(u'-'));
    // One row means headings alone, so the search found nothing.
    if (vsList()->Rows() <= 1) {
        // Codes that name nothing, or none: the whole list, to choose from.
        xFSelKey()->setText(QString());
        search();
        vsList()->SetFocus();
    }
}

// The answer points into the address list and is not a copy; nullptr also covers an index outside
// the list.
const AddressCodeEntry* FQV2CZIP::chosen() const {
    if (chosenRow() < 1) {
        return nullptr;
    }
    const int index = int(gv::vb::clng(vsList()->data(chosenRow(), 0)));
    const QList<AddressCodeEntry>& list = addressCodeList();
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

void FQV2CZIP::fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) {
    const QStringList headings{QStringLiteral("住所コード"), QStringLiteral("住所"), QStringLiteral("〒"),
                               QStringLiteral("カナ")};
    grid.setCols(int(headings.size()));
    for (int col = 0; col < headings.size(); ++col) {
        grid.setText(0, col, headings[col]);
    }
    const QList<std::int32_t> codes = addressCodesOf(key);
    // Hyphens are dropped from the key here and from the entry below, so "150-00" and "15000" both
    // find 150-0012.
    QString zip = key;
    zip.remove(u'-');
    const QList<AddressCodeEntry>& list = addressCodeList();
    for (int i = 0; i < list.size(); ++i) {
        const AddressCodeEntry& entry = list[i];
        bool found = true;
        if (!key.isEmpty()) {
            switch (mode) {
                case ByAddress:
                    found = addressOf(entry).contains(key);
                    break;
                case ByZip:
                    found = entry.zip.toString().remove(u'-').startsWith(zip);
                    break;
                default:
                    // A key that yields no codes matches nothing here, unlike an empty key, which
                    // lists all entries.
                    found = !codes.isEmpty() && withinCodes(entry, codes);
                    break;
            }
        }
        if (!found) {
            continue;
        }
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setText(row, 0, codeText(entry));
        grid.setText(row, 1, addressOf(entry));
        grid.setText(row, 2, entry.zip.toString());
        grid.setText(row, 3, entry.kana.toString());
        // The index in the full list, not the row number: a filtered list skips entries, so the
        // two differ.
        grid.setData(row, 0, i);
    }
}

}  // namespace gv::outside
