/*
 * Builds run-time errors from fixed numbers paired with Japanese texts. A factory only returns the
 * VbError by value; throwing it or passing it on is left to the caller. Those that take a name add
 * it to the text in brackets, so a log shows which item failed, while the number stays the same
 * for code that tests it.
 */
#include "platform/values/vb_error.h"

namespace gv {

VbError VbError::invalidCall() {
    return VbError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
}

VbError VbError::overflow() {
    return VbError(6, QStringLiteral("オーバーフローしました。"));
}

VbError VbError::outOfMemory() {
    return VbError(7, QStringLiteral("メモリが不足しています。"));
}

// The name "Total" ends the text with "(Total)"; an empty name leaves the text bare, without an
// empty pair of brackets.
VbError VbError::subscriptOutOfRange(const QString& name) {
    const QString text = QStringLiteral("インデックスが有効範囲にありません。");
    return VbError(9, name.isEmpty() ? text : text + u'(' + name + u')');
}

VbError VbError::divisionByZero() {
    return VbError(11, QStringLiteral("0 で除算しました。"));
}

VbError VbError::typeMismatch() {
    return VbError(13, QStringLiteral("型が一致しません。"));
}

VbError VbError::objectNotSet() {
    return VbError(91, QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
}

VbError VbError::fileNotFound() {
    return VbError(53, QStringLiteral("ファイルが見つかりません。"));
}

VbError VbError::invalidUseOfNull() {
    return VbError(94, QStringLiteral("Null の使い方が不正です。"));
}

VbError VbError::cannotCreateObject(const QString& name) {
    const QString text = QStringLiteral("ActiveX コンポーネントはオブジェクトを作成できません。");
    return VbError(429, name.isEmpty() ? text : text + u'(' + name + u')');
}

// The number is 438 with or without a name, so handlers can compare it and need not read the text.
VbError VbError::memberNotSupported(const QString& name) {
    const QString text =
        QStringLiteral("オブジェクトは、このプロパティまたはメソッドをサポートしていません。");
    return VbError(438, name.isEmpty() ? text : text + u'(' + name + u')');
}

VbError VbError::invalidPicture() {
    return VbError(481, QStringLiteral("ピクチャが不正です。"));
}

VbError VbError::invalidPropertyValue() {
    return VbError(380, QStringLiteral("プロパティの値が不正です。"));
}

VbError VbError::formAlreadyShown() {
    return VbError(400, QStringLiteral("フォームは既に表示されているので、モーダル表示できません。"));
}

VbError VbError::cancelChosen() {
    return VbError(32755, QStringLiteral("キャンセルが選択されました。"));
}

}  // namespace gv
