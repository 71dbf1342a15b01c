#pragma once

// What every screen does around the postal-code library QV2CZIP: the object it keeps, made on
// first need and handed the caller's captions and owner form before each use, and the address
// the library found spread over an address block's first two lines.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "outside/outside_libraries.h"

namespace gv::ui {
class Field;
}

namespace gv::outside {

// The caption parts of the calling library and the form that owns the postal-code library's
// windows.
struct PostalCodeCaller {
    QString titleName1;
    QString titleName2;
    QString titleName3;
    QObject* ownerForm = nullptr;
};

// The postal-code library object a form keeps in `held`: made when it holds none (`connect`
// then binds the new object's answers to the form, so an object made again after a release
// answers as the first did), and handed the caller's caption parts and owner form.
PostalCodeLibrary& postalCodesFor(std::unique_ptr<PostalCodeLibrary>& held, const PostalCodeCaller& caller,
                                  const std::function<void(PostalCodeLibrary&)>& connect = {});

// An address found by the library into an address block: line 1 takes what fits its byte limit
// (MaxLengthB, counted in Shift-JIS bytes, cut at a character), line 2 the rest when there is a
// rest; a short address leaves line 2 as it was.
void fitAddressLines(const QString& address, gv::ui::Field& line1, gv::ui::Field& line2);

}  // namespace gv::outside
