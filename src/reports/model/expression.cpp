/*
 * Parses the expressions of template objects into a tree of Node values and evaluates that tree
 * against an ExpressionContext, which supplies fields, variables, aggregate results and number
 * settings. Expression::parse runs a Parser that first tokenizes the whole text and then descends
 * by precedence: or, and, not, comparisons, + and -, * and /, unary minus, and finally literals,
 * fields, variables and calls. Every parse error is thrown as a ReportError that names the object
 * and gives a shortened expression and a 1-based position. Once built, the tree is shared and
 * immutable, and fields, variables and aggregates list what it refers to.
 */
#include "reports/model/expression.h"

#include "db/decimal.h"
#include "reports/model/report_error.h"

#include <QDate>
#include <QDateTime>

#include <functional>

using namespace Qt::StringLiterals;

namespace reports {

// Kind decides which members count: value for a literal, dataset and name for a field, name for a
// variable, call or operator, and aggregate for an aggregate. Operands and call arguments sit in
// args, but an aggregate's value expression sits in aggregate.argument and is kept out of args.
struct Node {
    enum class Kind { Literal, Field, Variable, Call, Aggregate, Unary, Binary };
    Kind kind = Kind::Literal;
    QVariant value;  // literal
    QString name;    // field, variable, function or operator
    QString dataset; // field
    std::vector<std::shared_ptr<const Node>> args;
    AggregateCall aggregate;
    // For example, in "1+2*3" the leaves have depth 1, the * node 2 and the + node 3.
    int depth = 1; // the longest way from this node down to a leaf, itself counted
};

namespace {

// A template is a file anybody can hand over: the parser, the evaluation, the walks over
// the tree and the tree's own release all recurse, so an expression is bounded before it
// can exhaust the stack.
constexpr qsizetype maxExpressionLength = 10000;
// Bounds the parser's own recursion, because each bracket, sign, not and function call starts the
// descent again from parseOr, adding one set of nested calls per level.
constexpr int maxNesting = 100;    // brackets, signs and "not" within one another
// Bounds the recursion over finished trees. Left-associative chains are built in a loop without
// parser recursion, yet each operator adds one tree level, so "1+1+...+1" with 999 operators
// reaches depth 1000 and passes, while 1000 operators fail.
constexpr int maxTreeDepth = 1000; // operations applied one to the result of another
constexpr qsizetype shownExpressionLength = 80;

// Error messages quote at most 80 characters of the expression, followed by an ellipsis.
QString shortened(const QString& text) {
    return text.size() <= shownExpressionLength ? text : text.left(shownExpressionLength) + u'…';
}

struct Token {
    enum class Kind { End, Number, String, Identifier, QuotedName, Symbol };
    Kind kind = Kind::End;
    QString text;
    double number = 0;
    int position = 0; // 0-based
};

bool isIdentifierStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

class Parser {
public:
    Parser(const QString& text, const QString& objectName)
        : m_text(text)
        , m_objectName(objectName) {
        // The length is checked before tokenizing, so an over-long text is refused without being
        // read.
        if (m_text.size() > maxExpressionLength)
            throw ReportError(
                u"\"%1\" nesnesinin ifadesi çok uzun: [%2] %3 karakter, en çok %4 olabilir."_s.arg(
                    m_objectName, shortened(m_text), QString::number(m_text.size()),
                    QString::number(maxExpressionLength)));
        tokenize();
    }

    std::shared_ptr<const Node> parse() {
        // The token list always ends with an End token, so blank or whitespace-only text has End
        // first.
        if (m_tokens.front().kind == Token::Kind::End) {
            fail(0, u"boş ifade"_s);
        }
        auto root = parseOr();
        // Leftover tokens are an error: "1 2" fails at position 3, naming the unexpected "2".
        if (peek().kind != Token::Kind::End) {
            fail(peek().position, u"beklenmeyen \"%1\""_s.arg(peek().text));
        }
        return root;
    }

private:
    // Shows the position 1-based, while token positions are 0-based.
    [[noreturn]] void fail(int position, const QString& reason) const {
        throw ReportError(u"\"%1\" nesnesinin ifadesi hatalı: [%2], konum %3: %4"_s.arg(
            m_objectName, shortened(m_text), QString::number(position + 1), reason));
    }

    // Counts one level of nesting for as long as it lives.
    class Nested {
    public:
        explicit Nested(Parser& parser)
            : m_parser(parser) {
            if (++m_parser.m_nesting > maxNesting)
                m_parser.fail(m_parser.peek().position,
                              u"iç içe en çok %1 düzey olabilir"_s.arg(maxNesting));
        }
        ~Nested() { --m_parser.m_nesting; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& m_parser;
    };

    // Gives the node its depth from its arguments; too deep a tree stops the parse.
    std::shared_ptr<Node> deepened(std::shared_ptr<Node> node, int position) const {
        // Operators, not and calls pass through here; literals, fields and variables keep the
        // default depth 1, and aggregates set their depth in call.
        int deepest = 0;
        for (const auto& arg : node->args)
            deepest = std::max(deepest, arg->depth);
        node->depth = deepest + 1;
        if (node->depth > maxTreeDepth)
            fail(position,
                 u"ifade çok karmaşık: en çok %1 işlem birbirine bağlanabilir"_s.arg(maxTreeDepth));
        return node;
    }

    void tokenize() {
        int i = 0;
        const int n = int(m_text.size());
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token token;
            token.position = i;
            if (c.isDigit()) {
                int j = i;
                while (j < n && (m_text[j].isDigit() || m_text[j] == u'.'))
                    ++j;
                token.kind = Token::Kind::Number;
                token.text = m_text.mid(i, j - i);
                bool ok = false;
                token.number = token.text.toDouble(&ok);
                if (!ok)
                    fail(i, u"sayı okunamadı"_s);
                i = j;
            } else if (c == u'\'' || c == u'"') {
                // 'text' is a literal, "NAME" a field name; a doubled quote stands for itself
                QString value;
                int j = i + 1;
                for (;;) {
                    if (j >= n)
                        fail(i, u"kapanmayan tırnak"_s);
                    if (m_text[j] == c) {
                        // 'it''s' gives it's.
                        if (j + 1 < n && m_text[j + 1] == c) {
                            value += c;
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    value += m_text[j++];
                }
                token.kind = c == u'\'' ? Token::Kind::String : Token::Kind::QuotedName;
                token.text = value;
                // Skips the closing quote.
                i = j + 1;
            } else if (isIdentifierStart(c)) {
                int j = i;
                // After the first character, digits, underscores and # also belong to the name;
                // letters are Unicode letters, not only ASCII ones.
                while (j < n && isIdentifierPart(m_text[j]))
                    ++j;
                token.kind = Token::Kind::Identifier;
                token.text = m_text.mid(i, j - i);
                i = j;
            } else {
                static const QStringList twoChar{u"<>"_s, u"<="_s, u">="_s};
                // Two-character operators are tried first, so "<=" is not read as "<" followed by
                // "=". At the last character mid gives a single character, and no pair matches.
                const QString pair = m_text.mid(i, 2);
                token.kind = Token::Kind::Symbol;
                if (twoChar.contains(pair)) {
                    token.text = pair;
                    i += 2;
                } else if (QStringView(u"+-*/=<>(),.").contains(c)) {
                    token.text = c;
                    ++i;
                } else {
                    fail(i, u"tanınmayan karakter \"%1\""_s.arg(c));
                }
            }
            m_tokens.push_back(token);
        }
        Token end;
        // The End token sits one past the text, so "1 +" reports "ifade eksik" at position 4.
        end.position = n;
        m_tokens.push_back(end);
    }

    // m_pos never moves past the End token while parsing goes on. The only takes that can consume
    // End are in parsePrimary, and both fail at once on it.
    const Token& peek() const { return m_tokens[m_pos]; }
    Token take() { return m_tokens[m_pos++]; }
    bool isSymbol(QStringView symbol) const {
        return peek().kind == Token::Kind::Symbol && peek().text == symbol;
    }
    bool isKeyword(QStringView word) const {
        return peek().kind == Token::Kind::Identifier &&
               peek().text.compare(word, Qt::CaseInsensitive) == 0;
    }
    void expect(QStringView symbol) {
        if (!isSymbol(symbol)) {
            fail(peek().position, u"\"%1\" bekleniyordu"_s.arg(symbol));
        }
        ++m_pos;
    }

    std::shared_ptr<Node> binary(const QString& op, std::shared_ptr<const Node> a,
                                 std::shared_ptr<const Node> b, int position) const {
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Binary;
        node->name = op;
        node->args = {std::move(a), std::move(b)};
        return deepened(std::move(node), position);
    }

    // Starts at the lowest precedence. Each level loops, so operators of one level group to the
    // left: "a or b or c" is (a or b) or c. Keywords match in any case.
    std::shared_ptr<const Node> parseOr() {
        auto left = parseAnd();
        while (isKeyword(u"or")) {
            const int position = take().position;
            left = binary(u"or"_s, left, parseAnd(), position);
        }
        return left;
    }
    std::shared_ptr<const Node> parseAnd() {
        auto left = parseNot();
        while (isKeyword(u"and")) {
            const int position = take().position;
            left = binary(u"and"_s, left, parseNot(), position);
        }
        return left;
    }
    // not binds looser than comparisons, so "not a = b" is not (a = b); "not not x" recurses and
    // counts two nesting levels.
    std::shared_ptr<const Node> parseNot() {
        if (isKeyword(u"not")) {
            const Nested nested(*this);
            const int position = take().position;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Unary;
            node->name = u"not"_s;
            node->args = {parseNot()};
            return deepened(std::move(node), position);
        }
        return parseComparison();
    }
    std::shared_ptr<const Node> parseComparison() {
        auto left = parseSum();
        static const QStringList ops{u"="_s, u"<>"_s, u"<"_s, u">"_s, u"<="_s, u">="_s};
        // Comparisons also chain to the left: "1 < 2 < 3" is (1 < 2) < 3.
        while (peek().kind == Token::Kind::Symbol && ops.contains(peek().text)) {
            const Token op = take();
            left = binary(op.text, left, parseSum(), op.position);
        }
        return left;
    }
    std::shared_ptr<const Node> parseSum() {
        auto left = parseProduct();
        while (isSymbol(u"+") || isSymbol(u"-")) {
            const Token op = take();
            left = binary(op.text, left, parseProduct(), op.position);
        }
        return left;
    }
    std::shared_ptr<const Node> parseProduct() {
        auto left = parseUnary();
        while (isSymbol(u"*") || isSymbol(u"/")) {
            const Token op = take();
            left = binary(op.text, left, parseUnary(), op.position);
        }
        return left;
    }
    // Unary minus binds tighter than * and /: "-2*3" is (-2)*3, and "2--3" is 2 - (-3).
    std::shared_ptr<const Node> parseUnary() {
        if (isSymbol(u"-")) {
            const Nested nested(*this);
            const int position = take().position;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Unary;
            node->name = u"-"_s;
            node->args = {parseUnary()};
            return deepened(std::move(node), position);
        }
        return parsePrimary();
    }

    std::shared_ptr<const Node> parsePrimary() {
        const Token token = take();
        auto node = std::make_shared<Node>();
        switch (token.kind) {
        case Token::Kind::Number:
            node->value = token.number;
            return node;
        case Token::Kind::String:
            node->value = token.text;
            return node;
        case Token::Kind::Symbol:
            // Brackets return the inner node itself, so they add nesting but no tree depth.
            if (token.text == u"(") {
                const Nested nested(*this);
                auto inner = parseOr();
                expect(u")");
                return inner;
            }
            // fail never returns, so these cases do not fall through.
            fail(token.position, u"beklenmeyen \"%1\""_s.arg(token.text));
        case Token::Kind::End:
            fail(token.position, u"ifade eksik"_s);
        case Token::Kind::QuotedName:
            fail(token.position, u"veri kümesi adı olmadan alan adı"_s);
        case Token::Kind::Identifier:
            break;
        }
        // A field is written Dataset.Field or Dataset."Field name", and this is the only place a
        // quoted name is accepted.
        if (isSymbol(u".")) {
            ++m_pos;
            const Token field = take();
            if (field.kind != Token::Kind::QuotedName && field.kind != Token::Kind::Identifier) {
                fail(field.position, u"alan adı bekleniyordu"_s);
            }
            node->kind = Node::Kind::Field;
            node->dataset = token.text;
            node->name = field.text;
            return node;
        }
        // true and false, in any case, become bool literals.
        if (token.text.compare(u"true", Qt::CaseInsensitive) == 0 ||
            token.text.compare(u"false", Qt::CaseInsensitive) == 0) {
            node->value = token.text.compare(u"true", Qt::CaseInsensitive) == 0;
            return node;
        }
        // A bare name is a variable, which is also how a bare band name arrives in an aggregate.
        if (!isSymbol(u"(")) {
            node->kind = Node::Kind::Variable;
            node->name = token.text;
            return node;
        }
        ++m_pos;
        // A call counts as one nesting level for all its arguments together.
        const Nested nested(*this);
        std::vector<std::shared_ptr<const Node>> args;
        // Records the first token of each argument, so a bad band argument is reported where that
        // argument starts.
        std::vector<Token> firstTokens;
        if (!isSymbol(u")")) {
            for (;;) {
                firstTokens.push_back(peek());
                args.push_back(parseOr());
                if (!isSymbol(u","))
                    break;
                ++m_pos;
            }
        }
        expect(u")");
        return call(token, std::move(args), firstTokens, std::move(node));
    }

    std::shared_ptr<const Node> call(const Token& token,
                                     std::vector<std::shared_ptr<const Node>> args,
                                     const std::vector<Token>& firstTokens,
                                     std::shared_ptr<Node> node) {
        const QString name = token.text.toUpper();
        static const QStringList aggregates{u"SUM"_s, u"COUNT"_s, u"AVG"_s, u"MIN"_s, u"MAX"_s};
        // SUM(Satir.Tutar, Detay) gives Sum with the field as argument and band "Detay".
        // COUNT(Detay) or COUNT('Detay') gives only the band, and COUNT() gives neither. The band
        // was parsed as an ordinary expression and is reduced to its name here.
        if (aggregates.contains(name)) {
            node->kind = Node::Kind::Aggregate;
            AggregateCall& a = node->aggregate;
            a.function = name == u"SUM"     ? AggregateCall::Function::Sum
                         : name == u"COUNT" ? AggregateCall::Function::Count
                         : name == u"AVG"   ? AggregateCall::Function::Avg
                         : name == u"MIN"   ? AggregateCall::Function::Min
                                            : AggregateCall::Function::Max;
            const bool isCount = a.function == AggregateCall::Function::Count;
            const std::size_t valueArgs = isCount ? 0 : 1;
            // COUNT takes zero or one argument, and the other aggregates take one or two.
            if (args.size() < valueArgs || args.size() > valueArgs + 1) {
                fail(token.position, u"%1 için bağımsız değişken sayısı yanlış"_s.arg(name));
            }
            if (!isCount) {
                a.argument = args[0];
            }
            if (args.size() == valueArgs + 1) {
                // the band: its name, bare or quoted
                const Node& band = *args[valueArgs];
                if (band.kind == Node::Kind::Variable) {
                    a.band = band.name;
                } else if (band.kind == Node::Kind::Literal &&
                           band.value.typeId() == QMetaType::QString) {
                    a.band = band.value.toString();
                } else {
                    fail(firstTokens[valueArgs].position, u"bant adı bekleniyordu"_s);
                }
            }
            // The argument is kept out of args, so depth is taken from it here; the band adds
            // nothing.
            node->depth = a.argument ? a.argument->depth + 1 : 1;
            return node;
        }
        // Argument counts are fixed. Names are compared uppercased, so "iif" works as IIF.
        static const QList<std::pair<QString, int>> functions{
            {u"IIF"_s, 3}, {u"UPPER"_s, 1}, {u"LOWER"_s, 1}, {u"TRIM"_s, 1}, {u"FORMAT"_s, 2}};
        for (const auto& [fn, count] : functions) {
            if (fn == name) {
                if (int(args.size()) != count) {
                    fail(token.position, u"%1 için bağımsız değişken sayısı yanlış"_s.arg(name));
                }
                node->kind = Node::Kind::Call;
                node->name = name;
                node->args = std::move(args);
                return deepened(std::move(node), token.position);
            }
        }
        fail(token.position, u"bilinmeyen işlev \"%1\""_s.arg(token.text));
    }

    QString m_text;
    QString m_objectName;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_nesting = 0;
};

// Writes the value as text with no format and default number settings; NULL gives empty text.
QString plainText(const QVariant& value) {
    return formatValue(value, {}, {});
}

// Numbers compare as numbers and two dates as dates; anything else compares as case-sensitive
// plain text. So 5 = '5' is true because both give "5", 2.5 = '2,5' is true through the decimal
// comma, and a NULL field equals '' because both are empty.
int compareValues(const QVariant& a, const QVariant& b) {
    bool okA = false;
    bool okB = false;
    const double x = toNumber(a, &okA);
    const double y = toNumber(b, &okB);
    if (okA && okB) {
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    }
    return QString::compare(plainText(a), plainText(b));
}

// Visits only args, so it does not enter an aggregate's argument.
void walk(const Node& node, const std::function<void(const Node&)>& visit) {
    visit(node);
    for (const auto& arg : node.args) {
        walk(*arg, visit);
    }
}

} // namespace

// Bools and texts are not numbers, not even '5', while db::Decimal values are.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return value.typeId() == qMetaTypeId<db::Decimal>();
    }
}

double toNumber(const QVariant& value, bool* ok) {
    if (ok)
        *ok = isNumber(value);
    if (value.typeId() == qMetaTypeId<db::Decimal>()) {
        return value.value<db::Decimal>().toDouble();
    }
    return isNumber(value) ? value.toDouble() : 0;
}

// NULL and most texts are false. "TRUE" in any case, "1" and any nonzero number are true.
bool toBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return toNumber(value) != 0;
    const QString text = value.toString();
    return text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1";
}

// Any parse error throws a ReportError, so no partial Expression is returned.
Expression Expression::parse(const QString& text, const QString& objectName) {
    Expression expression;
    expression.m_text = text;
    expression.m_root = Parser(text, objectName).parse();
    return expression;
}

QVariant Expression::evaluate(const ExpressionContext& context) const {
    // A default Expression without a tree gives an invalid QVariant.
    return m_root ? evaluate(*m_root, context) : QVariant();
}

QVariant Expression::evaluate(const Node& node, const ExpressionContext& context) {
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.value;
    case Node::Kind::Field:
        return context.field(node.dataset, node.name);
    case Node::Kind::Variable:
        return context.variable(node.name);
    case Node::Kind::Aggregate:
        return context.aggregate(node.aggregate);
    case Node::Kind::Unary: {
        const QVariant v = evaluate(*node.args[0], context);
        // not NULL is true, because NULL counts as false. Minus keeps NULL and otherwise negates
        // the value as a number, with text counting as 0.
        if (node.name == u"not")
            return !toBool(v);
        if (v.isNull())
            return {};
        return -toNumber(v);
    }
    case Node::Kind::Call: {
        // Only the chosen branch is evaluated, so fields used only in the other branch are not
        // read.
        if (node.name == u"IIF") {
            return toBool(evaluate(*node.args[0], context)) ? evaluate(*node.args[1], context)
                                                            : evaluate(*node.args[2], context);
        }
        // Every other function reads its first argument here. FORMAT then reads its second
        // argument as the format text, as in FORMAT(x, 'para') or FORMAT(x, 'n:,0.00').
        const QVariant v = evaluate(*node.args[0], context);
        // Upper and lower casing follow the Turkish locale's rules.
        if (node.name == u"UPPER")
            return QLocale(QLocale::Turkish).toUpper(plainText(v));
        if (node.name == u"LOWER")
            return QLocale(QLocale::Turkish).toLower(plainText(v));
        if (node.name == u"TRIM")
            return plainText(v).trimmed();
        // FORMAT
        return formatValue(v, evaluate(*node.args[1], context).toString(),
                           context.numberSettings());
    }
    case Node::Kind::Binary:
        break;
    }
    const QString& op = node.name;
    const QVariant a = evaluate(*node.args[0], context);
    // and and or stop early: the right side is evaluated only when the left side does not decide
    // the result.
    if (op == u"and")
        return toBool(a) && toBool(evaluate(*node.args[1], context));
    if (op == u"or")
        return toBool(a) || toBool(evaluate(*node.args[1], context));
    const QVariant b = evaluate(*node.args[1], context);
    if (op == u"=")
        return compareValues(a, b) == 0;
    if (op == u"<>")
        return compareValues(a, b) != 0;
    if (op == u"<")
        return compareValues(a, b) < 0;
    if (op == u">")
        return compareValues(a, b) > 0;
    if (op == u"<=")
        return compareValues(a, b) <= 0;
    if (op == u">=")
        return compareValues(a, b) >= 0;
    bool okA = false;
    bool okB = false;
    const double x = toNumber(a, &okA);
    const double y = toNumber(b, &okB);
    // + joins texts when either side is a non-NULL non-number: 'No: ' + 5 gives "No: 5" and 'a' +
    // NULL gives "a". With two numbers it adds.
    if (op == u"+" && ((!okA && !a.isNull()) || (!okB && !b.isNull()))) {
        return plainText(a) + plainText(b);
    }
    // Only two NULLs give NULL; a single NULL counts as 0, so NULL + 5 is 5. Arithmetic works in
    // doubles even on db::Decimal values, and texts count as 0 outside joining.
    if (a.isNull() && b.isNull())
        return {};
    if (op == u"+")
        return x + y;
    if (op == u"-")
        return x - y;
    if (op == u"*")
        return x * y;
    // y is also 0 when the divisor is NULL or text, so those cases give empty as well.
    if (y == 0)
        return {}; // a division by zero prints empty rather than stopping the report
    return x / y;
}

std::vector<FieldReference> Expression::fields() const {
    return m_root ? fieldsOf(*m_root) : std::vector<FieldReference>();
}

// The aggregate's argument is walked separately because walk does not enter it. Repeats are kept,
// so "A.x + A.x" lists A.x twice.
std::vector<FieldReference> Expression::fieldsOf(const Node& root) {
    std::vector<FieldReference> result;
    walk(root, [&](const Node& node) {
        if (node.kind == Node::Kind::Field)
            result.push_back({node.dataset, node.name});
        if (node.kind == Node::Kind::Aggregate && node.aggregate.argument) {
            walk(*node.aggregate.argument, [&](const Node& inner) {
                if (inner.kind == Node::Kind::Field)
                    result.push_back({inner.dataset, inner.name});
            });
        }
    });
    return result;
}

// Band names are stored as text and are not listed. Variables inside an aggregate's argument are
// not listed either, because walk does not enter it.
std::vector<QString> Expression::variables() const {
    std::vector<QString> result;
    if (!m_root)
        return result;
    walk(*m_root, [&](const Node& node) {
        if (node.kind == Node::Kind::Variable)
            result.push_back(node.name);
    });
    return result;
}

// The pointers point into this Expression's tree and stay valid as long as that tree lives.
std::vector<const AggregateCall*> Expression::aggregates() const {
    std::vector<const AggregateCall*> result;
    if (!m_root)
        return result;
    walk(*m_root, [&](const Node& node) {
        if (node.kind == Node::Kind::Aggregate)
            result.push_back(&node.aggregate);
    });
    return result;
}

} // namespace reports
