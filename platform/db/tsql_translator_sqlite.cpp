// The rewrites of expressions that give SQLite the server's meaning: dates, texts compared
// with numbers, collations, + on texts, CAST.
#include "tsql_translator_internal.h"

#include "date_text.h"

namespace gv::db::translator {

// Rewrites one sequence in place, its children before itself, because rewriteCasts renders the
// contents of a CAST to text that no later step can reach. The order of the steps matters as well:
// rewriteTextNumberComparisons turns columns into numbers before collations are handed out, and
// rewriteCasts precedes rewriteForServer, which builds CAST nodes of its own. Groups marked done
// are finished and are passed over.
void StatementTranslator::processExpressions(Nodes& seq, const Scope& scope) {
    for (Node& node : seq) {
        if (node.kind == Node::Kind::Group && !node.done) {
            if (node.isSubquery()) {
                // This level's scope becomes the subquery's parent, so that a correlated column
                // can be traced outwards.
                processSelect(node.children, &scope, nullptr, false);
                node.done = true;
            } else {
                processExpressions(node.children, scope);
            }
        } else if (node.kind == Node::Kind::Case) {
            processExpressions(node.children, scope);
        }
    }
    rewriteDateLiterals(seq, scope);
    rewriteTextNumberComparisons(seq, scope);
    collateTextComparisons(seq, scope);
    rewriteCasts(seq);
    if (server()) {
        rewriteForServer(seq);
    }
    rewritePlus(seq, scope);
    if (dialect_ == Dialect::Jet) {
        for (Node& node : seq) {
            if (node.isOperator(QLatin1String("&"))) {
                node.token.text = QStringLiteral("||");  // Jet joins texts with &
            }
        }
    }
}

// Makes one operand of a date comparison a date in one of three ways: a lifted text is flagged in
// literals_, a quoted text is replaced on the spot, and a parameter is listed in
// current_->dateParameters. Other nodes stay as they are, and so does a parameter while current_
// is null.
void StatementTranslator::fixDateOperand(Node& node) {
    if (node.isToken(TokenKind::String) && node.token.literal >= 0) {
        // A lifted text: the date it names is bound in its place.
        for (TranslatedStatement::Literal& literal : literals_) {
            if (literal.literal == node.token.literal) {
                literal.asDate = true;
            }
        }
    } else if (node.isToken(TokenKind::String)) {
        const QString value = stringValue(node.token);
        const std::optional<QString> literal = dateLiteral(value);
        if (!literal) {
            throw DbError(QStringLiteral("The text '%1' is not a date").arg(value), text_);
        }
        // dateLiteral can answer NULL instead of a quoted date. It then has to be a word, since a
        // string token would pass for a text.
        node.token.kind = *literal == QLatin1String("NULL") ? TokenKind::Word : TokenKind::String;
        node.token.text = *literal;
    } else if (node.isToken(TokenKind::Parameter) && current_ != nullptr) {
        // The same parameter may meet several date columns; it is listed once.
        if (!current_->dateParameters.contains(node.parameter)) {
            current_->dateParameters.append(node.parameter);
        }
    }
}

// An expression whose value goes into a date column is stored as a date: the text it
// makes ('2024/1/5' out of a CASE, say) becomes the canonical date text.
void StatementTranslator::storeAsDate(Nodes& seq, size_t begin, size_t end) {
    // The nodes are copied out before the erase. Two nodes replace the range whatever its length,
    // so a CASE of one node pushes everything behind it on by one. The new group is not marked
    // done, and a later processExpressions still goes into it.
    Nodes value(seq.begin() + begin, seq.begin() + end);
    Node call = Node::word(QStringLiteral("gv_date"), ExprType::of(ValueKind::Date));
    seq.erase(seq.begin() + begin, seq.begin() + end);
    seq.insert(seq.begin() + begin, {call, Node::group(std::move(value))});
}

// Looks for a date column beside a comparison, BETWEEN or IN and passes the text or parameter it
// is held against to fixDateOperand. Only a column reference counts as the date side, not an
// expression that yields a date. Nodes are changed but none are added or removed, so positions
// hold throughout.
void StatementTranslator::rewriteDateLiterals(Nodes& seq, const Scope& scope) {
    auto isOperand = [](const Node& node) {
        return node.isToken(TokenKind::String) || node.isToken(TokenKind::Parameter);
    };
    // True if a column reference of type Date ends right before opIndex. At 0 nothing stands to
    // the left, and opIndex - 1 would wrap round.
    auto leftIsDate = [&](size_t opIndex) {
        if (opIndex == 0) {
            return false;
        }
        const size_t b = columnRefEndingAt(seq, opIndex - 1);
        return b != npos && typeOfColumnRef(seq, b, opIndex, scope).kind == ValueKind::Date;
    };
    for (size_t i = 0; i < seq.size(); ++i) {
        if (isComparison(seq[i])) {
            if (i + 1 < seq.size() && isOperand(seq[i + 1]) && leftIsDate(i)) {
                fixDateOperand(seq[i + 1]);
            } else if (i >= 1 && isOperand(seq[i - 1])) {
                // The mirrored form, '2024/1/5' <= d: the column is looked for behind the
                // operator.
                const size_t e = columnRefStartingAt(seq, i + 1);
                if (e != npos && typeOfColumnRef(seq, i + 1, e, scope).kind == ValueKind::Date) {
                    fixDateOperand(seq[i - 1]);
                }
            }
        } else if (seq[i].isWord(QLatin1String("BETWEEN"))) {
            // In d NOT BETWEEN x AND y the column ends before NOT.
            const size_t columnEnd = i >= 1 && seq[i - 1].isWord(QLatin1String("NOT")) ? i - 1 : i;
            // The bounds are single nodes at i + 1 and i + 3. A longer lower bound moves AND away
            // from i + 2, and the whole test is then left as written.
            if (leftIsDate(columnEnd) && i + 3 < seq.size() && seq[i + 2].isWord(QLatin1String("AND"))) {
                if (isOperand(seq[i + 1])) {
                    fixDateOperand(seq[i + 1]);
                }
                if (isOperand(seq[i + 3])) {
                    fixDateOperand(seq[i + 3]);
                }
            }
        } else if (seq[i].isWord(QLatin1String("IN")) && i + 1 < seq.size() && seq[i + 1].isGroup() &&
                   !seq[i + 1].isSubquery()) {
            const size_t columnEnd = i >= 1 && seq[i - 1].isWord(QLatin1String("NOT")) ? i - 1 : i;
            if (leftIsDate(columnEnd)) {
                // The commas are children too; isOperand passes over them.
                for (Node& item : seq[i + 1].children) {
                    if (isOperand(item)) {
                        fixDateOperand(item);
                    }
                }
            }
        }
    }
}

// A text column compared with a number (written, or a parameter bound to one) compares as a
// number, as the server converts the text to the number's type ("01234" = 1234); a text that
// is not a number matches nothing.
void StatementTranslator::rewriteTextNumberComparisons(Nodes& seq, const Scope& scope) {
    auto isNumber = [&](const Node& node) {
        return node.isToken(TokenKind::Number) ||
               (node.isToken(TokenKind::Parameter) && numberParameters_.contains(node.parameter));
    };
    // Accepts one sign before the number, so code = -5 counts although - and 5 are two nodes.
    auto isNumberLiteral = [&](size_t at, size_t& end) {
        size_t k = at;
        if (k < seq.size() &&
            (seq[k].isOperator(QLatin1String("-")) || seq[k].isOperator(QLatin1String("+")))) {
            ++k;
        }
        if (k < seq.size() && isNumber(seq[k])) {
            end = k + 1;
            return true;
        }
        return false;
    };
    auto isTextColumn = [&](size_t b, size_t e) {
        return typeOfColumnRef(seq, b, e, scope).kind == ValueKind::Text;
    };
    // Turns the column in [b, e) into gv_number(column), which is two nodes whatever the column's
    // length: t.code shrinks from three, code grows from one. The new word carries the type
    // Number, so later steps can take the comparison for one of numbers.
    auto wrap = [&](size_t b, size_t e) {
        Nodes args(seq.begin() + b, seq.begin() + e);
        Node call = Node::word(QStringLiteral("gv_number"), ExprType::of(ValueKind::Number));
        Node group = Node::group(std::move(args));
        group.done = true;
        seq.erase(seq.begin() + b, seq.begin() + e);
        seq.insert(seq.begin() + b, {call, group});
    };
    for (size_t i = 0; i < seq.size(); ++i) {
        size_t literalEnd = 0;
        if (isComparison(seq[i])) {
            if (i == 0) {
                continue;
            }
            const size_t left = columnRefEndingAt(seq, i - 1);
            // In a + code = 5 the column is only the tail of the left side, and wrapping it would
            // change the sum instead of the comparison. The comma is excepted because it is judged
            // as an assignment below.
            const bool precededByOperator = left != npos && left > 0 &&
                                            seq[left - 1].kind == Node::Kind::Token &&
                                            seq[left - 1].token.kind == TokenKind::Operator &&
                                            !seq[left - 1].isOperator(QLatin1String(","));
            // SET col = 5, col = 5 (and SELECT a, col = 5) assign: the column stays as it is.
            const bool assigned =
                left != npos && left > 0 &&
                (seq[left - 1].isWord(QLatin1String("SET")) || seq[left - 1].isOperator(QLatin1String(",")));
            if (left != npos && !precededByOperator && !assigned && isNumberLiteral(i + 1, literalEnd) &&
                isTextColumn(left, i)) {
                wrap(left, i);
                // The operator now stands at left + 2: for code = 5 it moved from 1 to 2, for
                // t.code = 5 from 3 to 2. The loop goes on behind it.
                i = left + 2;
                continue;
            }
            const size_t right = columnRefStartingAt(seq, i + 1);
            // 5 = code is wrapped only where the column is the whole right side; in 5 = code + 1
            // the + shows that a longer expression is compared.
            if (right != npos && isNumber(seq[i - 1]) && isTextColumn(i + 1, right) &&
                (right == seq.size() || seq[right].kind != Node::Kind::Token ||
                 seq[right].token.kind != TokenKind::Operator || isComparison(seq[right]) ||
                 seq[right].isOperator(QLatin1String(",")))) {
                wrap(i + 1, right);
            }
        } else if (seq[i].isWord(QLatin1String("IN")) && i + 1 < seq.size() && seq[i + 1].isGroup() &&
                   !seq[i + 1].isSubquery()) {
            const size_t columnEnd = i >= 1 && seq[i - 1].isWord(QLatin1String("NOT")) ? i - 1 : i;
            // With nothing before IN or NOT IN, columnEnd is 0 and columnEnd - 1 would wrap round.
            const size_t left = columnEnd == 0 ? npos : columnRefEndingAt(seq, columnEnd - 1);
            if (left == npos || !isTextColumn(left, columnEnd)) {
                continue;
            }
            const Nodes& items = seq[i + 1].children;
            bool numbers = !items.empty();
            for (const auto& [b, e] : splitAtCommas(items, 0, items.size())) {
                // One item that is not a lone number leaves the comparison as written: IN (1, 2)
                // wraps the column, IN (1, 'a') does not, and neither does IN (-1, 2), whose sign
                // makes an item of two nodes.
                numbers = numbers && e == b + 1 && isNumber(items[b]);
            }
            if (numbers) {
                wrap(left, columnEnd);
                i += 1;
            }
        }
    }
}

// A text compared with a quoted text or a parameter follows the suite's equality rule even
// where no column states it (an expression, a view column, a local file's column): the
// literal carries the collation. Numbers and dates compare as they are.
void StatementTranslator::collateTextComparisons(Nodes& seq, const Scope& scope) {
    auto isValue = [](const Node& node) {
        return node.isToken(TokenKind::String) || node.isToken(TokenKind::Parameter);
    };
    // Tells whether the value is part of something longer: with 'a' + x the comparison is with the
    // joined text, not with 'a'. A COLLATE already written is kept by the same test.
    auto continuesExpression = [](const Node& node) {
        return node.isWord(QLatin1String("COLLATE")) ||
               (node.kind == Node::Kind::Token && node.token.kind == TokenKind::Operator &&
                !node.isOperator(QLatin1String(",")) && !isComparison(node));
    };
    // Finds the type of the operand that ends at end. A function call is two nodes, the word and
    // its group, and would otherwise be judged by its parentheses alone. Then a column reference
    // is tried, and last the single node. end is at least 1, because the loop below starts there.
    auto kindBefore = [&](size_t end) {
        if (end >= 2 && seq[end - 1].isGroup() && seq[end - 2].isToken(TokenKind::Word)) {
            return typeOfPrimary(seq, end - 2, end, scope).kind;  // a function call
        }
        const size_t column = columnRefEndingAt(seq, end - 1);
        return column != npos ? typeOfColumnRef(seq, column, end, scope).kind
                              : typeOfPrimary(seq, end - 1, end, scope).kind;
    };
    auto kindAfter = [&](size_t begin) {
        const size_t end = parsePrimary(seq, begin, seq.size());
        return end == npos ? ValueKind::Unknown : typeOfPrimary(seq, begin, end, scope).kind;
    };
    // Unknown counts as text, so only an operand known to be a number or a date goes without the
    // collation.
    auto comparesAsText = [](ValueKind kind) { return kind != ValueKind::Number && kind != ValueKind::Date; };
    auto collateAfter = [&](size_t at) {
        seq.insert(seq.begin() + at + 1,
                   {Node::word(QStringLiteral("COLLATE")),
                    Node::word(server() ? QStringLiteral("gv_ci") : QStringLiteral("NOCASE"))});
    };
    // A comparison needs a node on both sides; the lookups at i - 1 and i + 1 rest on these
    // bounds.
    for (size_t i = 1; i + 1 < seq.size(); ++i) {
        if (!isComparison(seq[i])) {
            continue;
        }
        const bool rightIsValue =
            isValue(seq[i + 1]) && (i + 2 == seq.size() || !continuesExpression(seq[i + 2]));
        const bool leftIsValue = isValue(seq[i - 1]) && (i < 2 || !continuesExpression(seq[i - 2]));
        // Exactly one side must be a plain value: with 'a' = 'b' or two parameters nothing is
        // added.
        if (rightIsValue && !leftIsValue && comparesAsText(kindBefore(i))) {
            collateAfter(i + 1);
            i += 2;
        } else if (leftIsValue && !rightIsValue && comparesAsText(kindAfter(i + 1))) {
            collateAfter(i - 1);
            // Two nodes went in before the operator, which now stands at i + 2; without this step
            // the loop would meet the same comparison again.
            i += 2;
        }
    }
}

// Whether the ORDER BY term [b, e) of a level is a column of one of its tables that no row holds
// Null in: declared NOT NULL, in a level without an outer join (whose missing rows read as Null)
// and not the name of an output column of another value.
bool StatementTranslator::neverNull(const Nodes& seq, size_t b, size_t e, const Scope& scope) const {
    // Only a plain or qualified column can be proven to hold no Null; an expression or a position
    // such as 2 answers false. False is the cautious answer, as it merely makes collateOrderBy add
    // its NULLS words.
    if (columnRefStartingAt(seq, b) != e) {
        return false;
    }
    const QString column = unquotedName(seq[e - 1].token);
    const QString qualifier = e - b >= 3 ? unquotedName(seq[e - 3].token) : QString();
    for (size_t i = 0; i < seq.size(); ++i) {
        // An OUTER APPLY is met here as well, since parseFrom has already turned it into LEFT JOIN
        // LATERAL.
        if (startsJoin(seq, i) &&
            (seq[i].isWord(QLatin1String("LEFT")) || seq[i].isWord(QLatin1String("RIGHT")) ||
             seq[i].isWord(QLatin1String("FULL")))) {
            return false;
        }
        // With x + y AS total in the list, ORDER BY total sorts by that output column, whatever a
        // table's own total holds. A qualified name cannot mean an output column and skips this
        // test.
        if (qualifier.isEmpty() && seq[i].isWord(QLatin1String("AS")) && i + 1 < seq.size() &&
            seq[i + 1].isName() && sameName(unquotedName(seq[i + 1].token), column)) {
            return false;
        }
    }
    const CatalogueColumn* found = nullptr;
    for (const Source& source : scope.sources) {
        // A qualifier fits a source's alias or, unless the source is derived, its table name, even
        // where the table has an alias.
        if (!qualifier.isEmpty() &&
            !sameName(source.alias.isEmpty() ? source.tableName : source.alias, qualifier) &&
            !(!source.derived && sameName(source.tableName, qualifier))) {
            continue;
        }
        const CatalogueColumn* here =
            source.derived || source.table == nullptr ? nullptr : source.table->column(column);
        if (here == nullptr && (source.derived || !qualifier.isEmpty())) {
            return false;  // a derived table's column, or a name this source lacks: unknown
        }
        if (here != nullptr) {
            if (found != nullptr) {
                return false;  // the name of two sources' columns
            }
            found = here;
        }
    }
    // A name that no source holds leaves found null and answers false.
    return found != nullptr && found->notNull;
}

// ORDER BY follows the Japanese order of texts; numbers and dates keep their own. A server
// sorts Null last where the suite's database sorted it first: it is told to sort it first, unless
// the column holds no Null, where the order asked is the one its ascending index gives (a range
// read in the order of an index then reads the rows it answers alone, and sorts nothing).
void StatementTranslator::collateOrderBy(Nodes& seq, const Scope& scope, bool compoundMember) {
    // Only this level's own nodes are searched, so an ORDER BY inside parentheses, such as that of
    // an OVER clause, is not mistaken for the query's.
    size_t order = npos;
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        if (seq[i].isWord(QLatin1String("ORDER")) && seq[i + 1].isWord(QLatin1String("BY"))) {
            order = i;
            break;
        }
    }
    if (order == npos) {
        return;
    }
    size_t end = order + 2;
    while (end < seq.size() && !seq[end].isWord(QLatin1String("LIMIT")) &&
           !seq[end].isWord(QLatin1String("OFFSET"))) {
        ++end;
    }
    const auto terms = splitAtCommas(seq, order + 2, end);
    // Last term first: an insertion moves only what lies behind it, so the ranges of the terms
    // still to come stay true.
    for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
        auto [b, e] = *it;
        // termEnd stays behind ASC or DESC while e steps before it, as the two additions go to
        // different places: on the server a text column that may be Null turns name DESC into name
        // COLLATE gv_ja DESC NULLS LAST. The NULLS words go in first, so the insertion at e, which
        // lies before them, needs no correction.
        const size_t termEnd = e;
        bool descending = false;
        if (e > b && (seq[e - 1].isWord(QLatin1String("ASC")) || seq[e - 1].isWord(QLatin1String("DESC")))) {
            descending = seq[e - 1].isWord(QLatin1String("DESC"));
            --e;
        }
        // For a compound query neverNull is not asked: scope holds the tables of one part, while
        // the rows come from the other parts too.
        if (server() && e > b && (compoundMember || !neverNull(seq, b, e, scope))) {
            seq.insert(seq.begin() + termEnd,
                       {Node::word(QStringLiteral("NULLS")),
                        Node::word(descending ? QStringLiteral("LAST") : QStringLiteral("FIRST"))});
        }
        if (e == b || findWord(seq, QLatin1String("COLLATE"), b, e) != npos) {
            continue;
        }
        // An Unknown type goes on as text, as it does in collateTextComparisons.
        const ValueKind kind = typeOfRange(seq, b, e, scope).kind;
        if (kind == ValueKind::Number || kind == ValueKind::Date) {
            continue;
        }
        if (server() && (compoundMember || (e == b + 1 && seq[b].isName() && kind == ValueKind::Unknown) ||
                         (e == b + 1 && seq[b].isToken(TokenKind::Number)))) {
            // The server orders a compound query, an output column's alias and a column position
            // only as they stand: the column keeps the order of its own collation.
            continue;
        }
        seq.insert(seq.begin() + e,
                   {Node::word(QStringLiteral("COLLATE")),
                    Node::word(server() ? QStringLiteral("gv_ja") : QStringLiteral("GV_ORDER"))});
    }
}

// Finds chains of terms joined by + and -, decides for each + whether it adds or joins texts, and
// rebuilds a chain only if at least one joins. The positions in terms and ops refer to the old
// nodes, so seq must stay untouched until the rebuilt chain replaces them in one go.
void StatementTranslator::rewritePlus(Nodes& seq, const Scope& scope) {
    size_t i = 0;
    while (i < seq.size()) {
        const size_t firstEnd = parseTerm(seq, i, seq.size());
        // No term starts at this node, so the scan moves on by one.
        if (firstEnd == npos) {
            ++i;
            continue;
        }
        std::vector<std::pair<size_t, size_t>> terms{{i, firstEnd}};
        std::vector<size_t> ops;
        size_t t = firstEnd;
        bool hasPlus = false;
        while (t < seq.size() &&
               (seq[t].isOperator(QLatin1String("+")) || seq[t].isOperator(QLatin1String("-")))) {
            const size_t next = parseTerm(seq, t + 1, seq.size());
            if (next == npos) {
                break;
            }
            hasPlus = hasPlus || seq[t].isOperator(QLatin1String("+"));
            ops.push_back(t);
            terms.emplace_back(t + 1, next);
            t = next;
        }
        // A lone term or a chain of minuses has nothing to decide and stays as written.
        if (!hasPlus) {
            i = t;
            continue;
        }
        std::vector<ExprType> types;
        for (const auto& [b, e] : terms) {
            types.push_back(typeOfRange(seq, b, e, scope));
        }
        // Left to right, as the server evaluates: text + anything is a concatenation.
        std::vector<bool> concat;
        // In 1 + 2 + 'a' the first + meets two numbers and adds, the second meets a text and
        // joins, so concat is {false, true}. In 'a' + 1 + 2 both join, because the running type is
        // Text from the first + on.
        ValueKind accumulated = types[0].kind;
        for (size_t k = 0; k < ops.size(); ++k) {
            const bool plus = seq[ops[k]].isOperator(QLatin1String("+"));
            const ValueKind right = types[k + 1].kind;
            const bool isConcat = plus && (accumulated == ValueKind::Text || right == ValueKind::Text);
            // A date beside a text has already been taken as joining. Beside anything else + is
            // refused, while - is not tested.
            if (!isConcat && plus && (accumulated == ValueKind::Date || right == ValueKind::Date)) {
                fail(QStringLiteral("+ on a date"));
            }
            if (plus && accumulated == ValueKind::Unknown && right == ValueKind::Unknown) {
                // Neither side's type is known (columns of no known table): adding and joining
                // texts would both be guesses.
                fail(QStringLiteral("+ between '%1' and '%2', whose types are unknown")
                         .arg(renderSql(seq, terms[k].first, terms[k].second),
                              renderSql(seq, terms[k + 1].first, terms[k + 1].second)));
            }
            concat.push_back(isConcat);
            // After an operator that does not join, the running type is Number even if a side was
            // Unknown, so an Unknown further on counts as added to a number.
            accumulated = isConcat ? ValueKind::Text : ValueKind::Number;
        }
        if (std::find(concat.begin(), concat.end(), true) == concat.end()) {
            i = t;
            continue;
        }
        // Copies term k out of seq. With wrap, a term of several nodes gets parentheses, because
        // || binds tighter than * in SQLite: 'a' + b * 2 has to become 'a' || (b * 2).
        auto termNodes = [&](size_t k, bool wrap) {
            Nodes nodes(seq.begin() + terms[k].first, seq.begin() + terms[k].second);
            if (wrap && nodes.size() > 1) {
                Node group = Node::group(std::move(nodes));
                group.done = true;
                return Nodes{group};
            }
            return nodes;
        };
        Nodes out = termNodes(0, concat[0]);
        if (server()) {
            // gv_cat joins the texts as they are stored (|| drops the trailing blanks of a
            // blank-padded text) and answers Null for a Null, as the server's + does.
            for (size_t k = 0; k < ops.size(); ++k) {
                // Arithmetic is appended as it stands; if a later + joins, the run built up so far
                // becomes one argument of gv_cat.
                if (!concat[k]) {
                    out.push_back(seq[ops[k]]);
                    Nodes term = termNodes(k + 1, false);
                    out.insert(out.end(), term.begin(), term.end());
                    continue;
                }
                Nodes args;
                // Calls nest from the left: three texts a + b + c give gv_cat(gv_cat(a, b), c). A
                // sum before the join goes in as one argument, so 1 + 2 + 'a' gives gv_cat((1 +
                // 2), 'a').
                if (k > 0 && !concat[k - 1] && out.size() > 1) {
                    Node group = Node::group(std::move(out));
                    group.done = true;
                    args.push_back(std::move(group));
                } else {
                    args = std::move(out);
                }
                args.push_back(Node::op(QStringLiteral(",")));
                Nodes term = termNodes(k + 1, true);
                args.insert(args.end(), term.begin(), term.end());
                Node call = Node::group(std::move(args));
                call.done = true;
                out = Nodes{Node::word(QStringLiteral("gv_cat"), ExprType::of(ValueKind::Text)), call};
            }
            seq.erase(seq.begin() + i, seq.begin() + t);
            seq.insert(seq.begin() + i, out.begin(), out.end());
            i += out.size();
            continue;
        }
        for (size_t k = 0; k < ops.size(); ++k) {
            // Where adding turns into joining, or back, the nodes so far are closed in parentheses
            // to keep the order from left to right: 1 + 2 + 'a' becomes (1 + 2) || 'a', not 1 + (2
            // || 'a').
            if (k > 0 && concat[k] != concat[k - 1]) {
                Node group = Node::group(std::move(out));
                group.done = true;
                out = Nodes{group};
            }
            out.push_back(concat[k] ? Node::op(QStringLiteral("||")) : seq[ops[k]]);
            Nodes term = termNodes(k + 1, concat[k]);
            out.insert(out.end(), term.begin(), term.end());
        }
        seq.erase(seq.begin() + i, seq.begin() + t);
        seq.insert(seq.begin() + i, out.begin(), out.end());
        i += out.size();
    }
}

// Writes the server's SQL text for a CAST and leaves the statement alone; rewriteCasts puts the
// text in place. args holds the nodes inside the parentheses, as is the position of AS, and inner
// is the operand already rendered, so as == 1 means an operand of a single node.
QString StatementTranslator::serverCast(const Nodes& args, size_t as, const ColumnType& target,
                                        const QString& inner) const {
    const QString size = QString::number(target.definedSize);
    switch (target.type) {
        case AdoType::Char:
        case AdoType::WChar:
            return QStringLiteral("gv_fixchar(CAST(%1 AS text), %2)").arg(inner, size);
        case AdoType::VarChar:
        case AdoType::VarWChar:
            return QStringLiteral("substr(CAST(%1 AS text), 1, %2)").arg(inner, size);
        case AdoType::LongVarChar:
        case AdoType::LongVarWChar:
            return QStringLiteral("CAST(%1 AS text)").arg(inner);
        case AdoType::SmallInt:
        case AdoType::Integer:
        case AdoType::BigInt:
            // The server rounds a fraction where the suite's database cut it off.
            if (as == 1 && (args[0].isToken(TokenKind::Number) || args[0].isWord(QLatin1String("NULL")))) {
                return QStringLiteral("CAST(%1 AS integer)").arg(inner);
            }
            // An expression worth 2.7 has to become 2, where the integer cast alone would give 3.
            // trunc cuts towards zero, so -2.7 becomes -2.
            return QStringLiteral("CAST(trunc(CAST(%1 AS numeric)) AS integer)").arg(inner);
        case AdoType::Single:
        case AdoType::Double:
            return QStringLiteral("CAST(%1 AS double precision)").arg(inner);
        case AdoType::Currency:
            return QStringLiteral("CAST(%1 AS numeric(19,4))").arg(inner);
        case AdoType::Decimal:
        case AdoType::Numeric:
            // Only the scale is applied: with a scale of 2, 1.239 becomes 1.24. The number of
            // digits before the point is not limited here.
            return QStringLiteral("round(CAST(%1 AS numeric), %2)").arg(inner).arg(target.scale);
        case AdoType::Boolean:
            return QStringLiteral("(CAST(%1 AS integer) <> 0)").arg(inner);
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            if (as == 1 && args[0].isWord(QLatin1String("NULL"))) {
                return QStringLiteral("CAST(NULL AS timestamp(3))");
            }
            // A quoted date is settled during translation, so a text that is no date fails here
            // and not when the query runs. Longer expressions are left to gv_date at run time.
            if (as == 1 && args[0].isToken(TokenKind::String)) {
                const std::optional<QString> literal = dateLiteral(stringValue(args[0].token));
                if (!literal) {
                    throw DbError(
                        QStringLiteral("The text '%1' is not a date").arg(stringValue(args[0].token)), text_);
                }
                return *literal == QLatin1String("NULL") ? QStringLiteral("CAST(NULL AS timestamp(3))")
                                                         : QStringLiteral("TIMESTAMP ") + *literal;
            }
            return QStringLiteral("gv_date(%1)").arg(inner);
        default:
            fail(QStringLiteral("CAST AS %1").arg(renderSql(args, as + 1, args.size())));
    }
}

// Makes three passes over one sequence: signs before parameters, calls whose name or result
// differs, then LIKE. The CAST nodes built here are final, which is why rewriteCasts must have run
// already. Nested groups had their own passes from processExpressions.
void StatementTranslator::rewriteForServer(Nodes& seq) {
    // A sign before a parameter: the server cannot type "- $1", it is told the number's type.
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        const bool sign = seq[i].isOperator(QLatin1String("-")) || seq[i].isOperator(QLatin1String("+"));
        // A sign is unary at the start, after an operator or after a reserved word. In a - ? a
        // column's name comes before it, and the minus stays a subtraction.
        const bool unary =
            i == 0 || (seq[i - 1].kind == Node::Kind::Token &&
                       (seq[i - 1].token.kind == TokenKind::Operator ||
                        (seq[i - 1].token.kind == TokenKind::Word && isReservedWord(seq[i - 1]))));
        const Node& operand = seq[i + 1];
        // A lifted number, one whose literal is 0 or more, counts as a parameter here.
        const bool parameter = operand.isToken(TokenKind::Parameter) ||
                               (operand.isToken(TokenKind::Number) && operand.token.literal >= 0);
        if (sign && unary && parameter) {
            // operand refers to seq[i + 1], so it is copied into the group before that node is
            // overwritten. The result reads - CAST(? AS numeric).
            Node group = Node::group(
                {operand, Node::word(QStringLiteral("AS")), Node::word(QStringLiteral("numeric"))});
            group.done = true;
            seq[i + 1] = group;
            seq.insert(seq.begin() + i + 1,
                       Node::word(QStringLiteral("CAST"), ExprType::of(ValueKind::Number)));
        }
    }
    for (size_t i = 0; i < seq.size(); ++i) {
        const bool call = i + 1 < seq.size() && seq[i + 1].isGroup();
        if (call && seq[i].isWord(QLatin1String("CHAR"))) {
            seq[i].token.text = QStringLiteral("chr");
        } else if (call && seq[i].isWord(QLatin1String("COUNT"))) {
            // A count is a whole number of the suite's size, not the server's 64-bit one.
            Nodes inner{seq[i], seq[i + 1]};
            Node group = Node::group(std::move(inner));
            group.done = true;
            // COUNT(*) becomes CAST((COUNT(*)) AS integer). Two nodes replace two, so nothing
            // behind them moves.
            seq[i] = Node::word(QStringLiteral("CAST"), ExprType::of(ValueKind::Number));
            Nodes castArgs{group, Node::word(QStringLiteral("AS")), Node::word(QStringLiteral("integer"))};
            Node castGroup = Node::group(std::move(castArgs));
            castGroup.done = true;
            seq[i + 1] = castGroup;
            ++i;
        } else if (call && seq[i].isWord(QLatin1String("STR"))) {
            // A number rendered as text keeps no column's comparison rule: given a text column
            // (a plate number) it would take that column's, which REPLACE and the like refuse.
            seq.insert(seq.begin() + i + 2,
                       {Node::word(QStringLiteral("COLLATE")), Node::word(QStringLiteral("\"default\""))});
            i += 3;
        }
    }
    // LIKE compares by the equality rule (the server refuses LIKE under it): both sides
    // folded, compared byte for byte, with no escape character but one the text names.
    for (size_t i = 1; i + 1 < seq.size(); ++i) {
        if (!seq[i].isWord(QLatin1String("LIKE"))) {
            continue;
        }
        const size_t likeAt = i;
        size_t leftEnd = i;
        if (seq[leftEnd - 1].isWord(QLatin1String("NOT"))) {
            --leftEnd;
        }
        if (leftEnd == 0) {
            continue;
        }
        // The left operand is found backwards: a call as word and group, else a column reference,
        // else the one node before the operator. A reserved word before a group is no function
        // name, so in WHERE (a) LIKE b only the group is taken.
        size_t leftBegin = leftEnd - 1;
        if (seq[leftBegin].isGroup() && leftBegin >= 1 && seq[leftBegin - 1].isToken(TokenKind::Word) &&
            !isReservedWord(seq[leftBegin - 1])) {
            --leftBegin;  // a function call
        } else if (const size_t column = columnRefEndingAt(seq, leftEnd - 1); column != npos) {
            leftBegin = column;
        }
        const size_t rightEnd = parsePrimary(seq, likeAt + 1, seq.size());
        if (rightEnd == npos) {
            continue;
        }
        auto folded = [](Nodes operand) {
            Node group = Node::group(std::move(operand));
            group.done = true;
            return Nodes{Node::word(QStringLiteral("gv_fold"), ExprType::of(ValueKind::Text)), group,
                         Node::word(QStringLiteral("COLLATE")), Node::word(QStringLiteral("\"C\""))};
        };
        Nodes right = folded(Nodes(seq.begin() + likeAt + 1, seq.begin() + rightEnd));
        // An ESCAPE clause already written stays in seq behind the folded pattern.
        const bool hasEscape = rightEnd < seq.size() && seq[rightEnd].isWord(QLatin1String("ESCAPE"));
        if (!hasEscape) {
            right.push_back(Node::word(QStringLiteral("ESCAPE")));
            right.push_back(Node::word(QStringLiteral("''")));
        }
        // The right side is replaced first: it lies behind the left one, so leftBegin and leftEnd
        // still hold for the second replacement.
        seq.erase(seq.begin() + likeAt + 1, seq.begin() + rightEnd);
        seq.insert(seq.begin() + likeAt + 1, right.begin(), right.end());
        Nodes left = folded(Nodes(seq.begin() + leftBegin, seq.begin() + leftEnd));
        seq.erase(seq.begin() + leftBegin, seq.begin() + leftEnd);
        seq.insert(seq.begin() + leftBegin, left.begin(), left.end());
        // Lands on the last node put in. For name LIKE 'a%' with no ESCAPE, likeAt is 1, the left
        // side grows from 1 node to 4 and the right side has 6, so i becomes 1 + 3 + 6 = 10.
        i = likeAt + (left.size() - (leftEnd - leftBegin)) + right.size();
    }
}

// Replaces a CAST and its group with a single word that holds the finished SQL text and carries
// the target's type, which is what rewritePlus goes by afterwards. The server's text comes from
// serverCast; the switch below writes SQLite's.
void StatementTranslator::rewriteCasts(Nodes& seq) {
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        if (!seq[i].isWord(QLatin1String("CAST")) || !seq[i + 1].isGroup()) {
            continue;
        }
        // args refers into seq[i + 1], so whatever is needed from it has to be read before that
        // node is erased.
        const Nodes& args = seq[i + 1].children;
        const size_t as = findWord(args, QLatin1String("AS"));
        // AS needs an operand before it and a type behind it.
        if (as == npos || as == 0 || as + 1 >= args.size()) {
            fail(QStringLiteral("a CAST without AS"));
        }
        const ColumnType target = castTarget(args, as);
        const QString inner = renderSql(args, 0, as);
        const QString size = QString::number(target.definedSize);
        QString text;
        if (server()) {
            text = serverCast(args, as, target, inner);
            seq[i] = Node::word(text, ExprType::ofColumn(target));
            seq.erase(seq.begin() + i + 1);
            continue;
        }
        switch (target.type) {
            case AdoType::Char:
            case AdoType::WChar:
                text = QStringLiteral("gv_fixchar(%1, %2)").arg(inner, size);
                break;
            case AdoType::VarChar:
            case AdoType::VarWChar:
                // Text longer than the defined size is cut, not refused: with a size of 3, 'abcde'
                // becomes 'abc'.
                text = QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)").arg(inner, size);
                break;
            case AdoType::LongVarChar:
            case AdoType::LongVarWChar:
                text = QStringLiteral("CAST(%1 AS TEXT)").arg(inner);
                break;
            case AdoType::SmallInt:
            case AdoType::Integer:
            case AdoType::BigInt:
                // SQLite's own cast cuts the fraction, 2.7 to 2, so the trunc of serverCast is not
                // needed.
                text = QStringLiteral("CAST(%1 AS INTEGER)").arg(inner);
                break;
            case AdoType::Single:
            case AdoType::Double:
                text = QStringLiteral("CAST(%1 AS REAL)").arg(inner);
                break;
            case AdoType::Currency:
                // SQLite has no fixed-point type, so the amount stays a REAL rounded to four
                // places: 1.23456 becomes 1.2346.
                text = QStringLiteral("round(CAST(%1 AS REAL), 4)").arg(inner);
                break;
            case AdoType::Decimal:
            case AdoType::Numeric:
                text = QStringLiteral("round(CAST(%1 AS REAL), %2)").arg(inner).arg(target.scale);
                break;
            case AdoType::Boolean:
                // The integer cast comes first, so 0.5 is cut to 0 and reads as false.
                text = QStringLiteral("(CAST(%1 AS INTEGER) <> 0)").arg(inner);
                break;
            case AdoType::Date:
            case AdoType::DBDate:
            case AdoType::DBTimeStamp:
                if (as == 1 && args[0].isWord(QLatin1String("NULL"))) {
                    text = QStringLiteral("NULL");
                } else if (as == 1 && args[0].isToken(TokenKind::String)) {
                    const std::optional<QString> literal = dateLiteral(stringValue(args[0].token));
                    if (!literal) {
                        throw DbError(
                            QStringLiteral("The text '%1' is not a date").arg(stringValue(args[0].token)),
                            text_);
                    }
                    // The literal comes back ready to stand in the statement, quoted or as NULL,
                    // and replaces the whole CAST.
                    text = *literal;
                } else {
                    // serverCast hands such an expression to gv_date; for SQLite only a bare NULL
                    // or a quoted text gets through.
                    fail(QStringLiteral("CAST of an expression AS a date"));
                }
                break;
            default:
                fail(QStringLiteral("CAST AS %1").arg(renderSql(args, as + 1, args.size())));
        }
        // With the group erased, the typed word stands at i and the loop goes on with the node
        // behind the CAST.
        seq[i] = Node::word(text, ExprType::ofColumn(target));
        seq.erase(seq.begin() + i + 1);
    }
}

}  // namespace gv::db::translator
