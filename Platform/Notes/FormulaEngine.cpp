/*
 * Compiles a formula text into a tree and evaluates it against the items of a document.
 * FormulaProgram::parse runs tokenize, then Parser, which builds one FormulaNode tree per
 * statement and records the item names used and the position of the SELECT statement. Evaluation
 * walks these trees with evaluateNode and evaluateCall, fetching items through the callback in
 * FormulaContext. Values are lists of atoms throughout, and truth is expressed as the numbers 1
 * and 0. Evaluation relies on the shape the parser guarantees, such as two arguments under a
 * binary node, so trees should come only from a successful parse.
 */
#include "Notes/FormulaEngine.h"

#include <QSet>

namespace NotesCore
{
// One struct serves all node kinds, and eType decides which fields count: a literal uses aLiteral,
// an item only strName, the others strName and listArgs. Unary nodes hold exactly one argument and
// binary nodes two; evaluateNode indexes them without checking. Calls may have any number,
// including none.
struct FormulaNode
{
    enum Type
    {
        NODE_LITERAL,
        NODE_ITEM,
        NODE_UNARY,
        NODE_BINARY,
        NODE_CALL
    };
    Type eType = NODE_LITERAL;
    FormulaValue aLiteral;
    QString strName; // item (lower case), operator or function (lower case)
    std::vector<std::shared_ptr<FormulaNode>> listArgs;
};

namespace
{
const int MAX_FORMULA_LENGTH = 65536;
// Counts grammar levels, not brackets. A pair of parentheses or a function argument costs nine
// levels, from parseOr down to parsePrimary and back, so 21 nested pairs are accepted and the 22nd
// fails. A repeated "!" or "-" costs one level.
const int MAX_DEPTH = 200;

// strText is filled for text, names, functions (with their @) and operators, fNumber only for
// numbers. A default token is the end marker.
struct Token
{
    enum Type
    {
        TOK_END,
        TOK_STRING,
        TOK_NUMBER,
        TOK_NAME,
        TOK_FUNCTION,
        TOK_OPERATOR,
        TOK_LPAREN,
        TOK_RPAREN,
        TOK_SEMICOLON
    };
    Type eType = TOK_END;
    QString strText;
    double fNumber = 0.0;
};

bool tokenize(const QString& strText, QVector<Token>* pTokens, QString* pstrError)
{
    int i = 0;
    const int n = strText.size();
    while (i < n)
    {
        const QChar c = strText[i];
        if (c.isSpace())
        {
            ++i;
            continue;
        }
        Token aToken;
        if (c == QLatin1Char('"') || c == QLatin1Char('{'))
        {
            // The literal's characters are data: only the closing quote and
            // the two escapes of a double-quoted literal mean anything here.
            const QChar cClose = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char('}');
            ++i;
            QString strValue;
            bool bClosed = false;
            while (i < n)
            {
                const QChar d = strText[i];
                // The backslash is dropped and the next character kept whatever it is, so \" gives
                // a quote and \n the letter n. A backslash at the very end of the formula counts
                // as an ordinary character, and the literal is then reported as unterminated.
                if (cClose == QLatin1Char('"') && d == QLatin1Char('\\') && i + 1 < n)
                {
                    strValue += strText[i + 1];
                    i += 2;
                    continue;
                }
                if (d == cClose)
                {
                    bClosed = true;
                    ++i;
                    break;
                }
                strValue += d;
                ++i;
            }
            if (!bClosed)
            {
                *pstrError = QStringLiteral("unterminated text literal");
                return false;
            }
            aToken.eType = Token::TOK_STRING;
            aToken.strText = strValue;
        }
        else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && strText[i + 1].isDigit()))
        {
            int j = i;
            while (j < n && (strText[j].isDigit() || strText[j] == QLatin1Char('.')))
                ++j;
            bool bOk = false;
            aToken.eType = Token::TOK_NUMBER;
            aToken.fNumber = strText.mid(i, j - i).toDouble(&bOk);
            if (!bOk)
            {
                *pstrError = QStringLiteral("bad number");
                return false;
            }
            i = j;
        }
        else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('@'))
        {
            int j = i + 1;
            // "@" is accepted only as the first character, so a@b splits into the name a and the
            // function @b. A lone "@" also passes here and is refused by the parser as an unknown
            // function.
            while (j < n && (strText[j].isLetterOrNumber() || strText[j] == QLatin1Char('_') ||
                             strText[j] == QLatin1Char('$')))
                ++j;
            aToken.eType = c == QLatin1Char('@') ? Token::TOK_FUNCTION : Token::TOK_NAME;
            aToken.strText = strText.mid(i, j - i);
            i = j;
        }
        else if (c == QLatin1Char('('))
            aToken.eType = Token::TOK_LPAREN, ++i;
        else if (c == QLatin1Char(')'))
            aToken.eType = Token::TOK_RPAREN, ++i;
        else if (c == QLatin1Char(';'))
            aToken.eType = Token::TOK_SEMICOLON, ++i;
        else
        {
            // The first match wins, so two-character operators must stay ahead of their
            // one-character beginnings; otherwise "<=" would be read as "<" and "=".
            static const char* const OPERATORS[] = {"!=", "<>", "<=", ">=", "=", "<", ">", "&", "|", "!",
                                                    "+",  "-",  "*",  "/",  ":"};
            bool bFound = false;
            for (const char* pszOperator : OPERATORS)
            {
                const QLatin1String strOperator(pszOperator);
                if (strText.midRef(i, strOperator.size()) == strOperator)
                {
                    aToken.eType = Token::TOK_OPERATOR;
                    aToken.strText = strOperator;
                    i += strOperator.size();
                    bFound = true;
                    break;
                }
            }
            if (!bFound)
            {
                *pstrError = QStringLiteral("unexpected character '%1'").arg(c);
                return false;
            }
        }
        pTokens->push_back(aToken);
    }
    // The end marker lets the parser look at the current token without a bounds check; it is not
    // consumed by any parsing step.
    pTokens->push_back(Token());
    return true;
}

// Lower-case names the parser accepts. Keep this in step with evaluateCall: a name added here
// without a branch there would behave like @text, which has no branch of its own and just converts
// its first argument.
const QSet<QString>& knownFunctions()
{
    static const QSet<QString> aSet = {
        QStringLiteral("@all"),      QStringLiteral("@true"),         QStringLiteral("@false"),
        QStringLiteral("@yes"),      QStringLiteral("@no"),           QStringLiteral("@isresponsedoc"),
        QStringLiteral("@contains"), QStringLiteral("@begins"),       QStringLiteral("@ends"),
        QStringLiteral("@lowercase"), QStringLiteral("@uppercase"),   QStringLiteral("@trim"),
        QStringLiteral("@text"),     QStringLiteral("@isavailable"),  QStringLiteral("@isunavailable"),
        QStringLiteral("@elements"), QStringLiteral("@created"),      QStringLiteral("@modified")};
    return aSet;
}

// Recursive descent with one method per precedence level, from loosest to tightest: |, &, !,
// comparisons, + and -, * and /, unary minus, and the list operator ":". Hence 1:2*3 means (1:2)*3
// and gives 3:6, and !a = b negates the whole comparison. A null result means an error has been
// stored, and callers pass it straight up. The token vector is held by reference and must outlive
// the parser.
class Parser
{
public:
    Parser(const QVector<Token>& rTokens, QStringList* pItems) : m_rTokens(rTokens), m_pItems(pItems) {}

    bool parseProgram(std::vector<std::shared_ptr<FormulaNode>>* pStatements, int* piSelect, QString* pstrError)
    {
        while (peek().eType != Token::TOK_END)
        {
            if (peek().eType == Token::TOK_SEMICOLON)
            {
                ++m_iPos;
                continue;
            }
            bool bSelect = false;
            // SELECT is a keyword only at the start of a statement; anywhere else the same word is
            // read as an item name.
            if (peek().eType == Token::TOK_NAME && peek().strText.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
            {
                bSelect = true;
                ++m_iPos;
            }
            auto pNode = parseOr(0);
            if (!pNode)
                break;
            // Taken before the push, so the index is that of the statement about to be added. With
            // several SELECT statements the last one counts.
            if (bSelect)
                *piSelect = static_cast<int>(pStatements->size());
            pStatements->push_back(pNode);
            if (peek().eType != Token::TOK_SEMICOLON && peek().eType != Token::TOK_END)
            {
                m_strError = QStringLiteral("unexpected '%1'").arg(peek().strText);
                break;
            }
        }
        // Reached for blank text or text of semicolons only. After an error pStatements may
        // already hold earlier statements, so the caller must discard the program.
        if (m_strError.isEmpty() && pStatements->empty())
            m_strError = QStringLiteral("empty formula");
        *pstrError = m_strError;
        return m_strError.isEmpty();
    }

private:
    const Token& peek() const { return m_rTokens[m_iPos]; }
    bool isOperator(const char* pszOperator) const
    {
        return peek().eType == Token::TOK_OPERATOR && peek().strText == QLatin1String(pszOperator);
    }
    std::shared_ptr<FormulaNode> fail(const QString& strError)
    {
        // Keeps the first message, the one nearest the cause, should another failure be reported
        // on the way up.
        if (m_strError.isEmpty())
            m_strError = strError;
        return nullptr;
    }
    std::shared_ptr<FormulaNode> binary(const QString& strOperator, std::shared_ptr<FormulaNode> pLeft,
                                        std::shared_ptr<FormulaNode> pRight)
    {
        auto pNode = std::make_shared<FormulaNode>();
        pNode->eType = FormulaNode::NODE_BINARY;
        pNode->strName = strOperator;
        pNode->listArgs = {std::move(pLeft), std::move(pRight)};
        return pNode;
    }

    std::shared_ptr<FormulaNode> parseOr(int iDepth)
    {
        // The limit is tested where recursion re-enters the grammar (here, parseNot and
        // parseUnary) and in parsePrimary; the levels between only pass the depth on, since each
        // path through them reaches a tested one.
        if (iDepth > MAX_DEPTH)
            return fail(QStringLiteral("formula nested too deeply"));
        auto pLeft = parseAnd(iDepth + 1);
        // The loop makes equal operators group to the left, a | b | c as (a | b) | c, without
        // using up depth. The other binary levels work the same way.
        while (pLeft && isOperator("|"))
        {
            ++m_iPos;
            auto pRight = parseAnd(iDepth + 1);
            if (!pRight)
                return nullptr;
            pLeft = binary(QStringLiteral("|"), pLeft, pRight);
        }
        return pLeft;
    }
    std::shared_ptr<FormulaNode> parseAnd(int iDepth)
    {
        auto pLeft = parseNot(iDepth + 1);
        while (pLeft && isOperator("&"))
        {
            ++m_iPos;
            auto pRight = parseNot(iDepth + 1);
            if (!pRight)
                return nullptr;
            pLeft = binary(QStringLiteral("&"), pLeft, pRight);
        }
        return pLeft;
    }
    std::shared_ptr<FormulaNode> parseNot(int iDepth)
    {
        if (iDepth > MAX_DEPTH)
            return fail(QStringLiteral("formula nested too deeply"));
        if (isOperator("!"))
        {
            ++m_iPos;
            // Calls itself rather than the next level so that !!a is accepted.
            auto pOperand = parseNot(iDepth + 1);
            if (!pOperand)
                return nullptr;
            auto pNode = std::make_shared<FormulaNode>();
            pNode->eType = FormulaNode::NODE_UNARY;
            pNode->strName = QStringLiteral("!");
            pNode->listArgs = {pOperand};
            return pNode;
        }
        return parseCompare(iDepth + 1);
    }
    std::shared_ptr<FormulaNode> parseCompare(int iDepth)
    {
        auto pLeft = parseAdd(iDepth + 1);
        static const char* const COMPARE[] = {"=", "!=", "<>", "<", ">", "<=", ">="};
        while (pLeft)
        {
            const char* pszFound = nullptr;
            // isOperator compares the whole operator text, so at most one entry matches and the
            // order of this table does not matter.
            for (const char* pszOperator : COMPARE)
                if (isOperator(pszOperator))
                    pszFound = pszOperator;
            if (!pszFound)
                break;
            ++m_iPos;
            auto pRight = parseAdd(iDepth + 1);
            if (!pRight)
                return nullptr;
            // A chained comparison uses the 1 or 0 of the one before: 3 > 2 > 1 is (3 > 2) > 1,
            // that is 1 > 1, which is false.
            pLeft = binary(QString::fromLatin1(pszFound), pLeft, pRight);
        }
        return pLeft;
    }
    std::shared_ptr<FormulaNode> parseAdd(int iDepth)
    {
        auto pLeft = parseMul(iDepth + 1);
        while (pLeft && (isOperator("+") || isOperator("-")))
        {
            // Copied before moving on, because peek() then shows the right operand. Left grouping
            // matters here: 10 - 4 - 3 is 3, not 9.
            const QString strOperator = peek().strText;
            ++m_iPos;
            auto pRight = parseMul(iDepth + 1);
            if (!pRight)
                return nullptr;
            pLeft = binary(strOperator, pLeft, pRight);
        }
        return pLeft;
    }
    std::shared_ptr<FormulaNode> parseMul(int iDepth)
    {
        auto pLeft = parseUnary(iDepth + 1);
        while (pLeft && (isOperator("*") || isOperator("/")))
        {
            const QString strOperator = peek().strText;
            ++m_iPos;
            auto pRight = parseUnary(iDepth + 1);
            if (!pRight)
                return nullptr;
            pLeft = binary(strOperator, pLeft, pRight);
        }
        return pLeft;
    }
    std::shared_ptr<FormulaNode> parseUnary(int iDepth)
    {
        if (iDepth > MAX_DEPTH)
            return fail(QStringLiteral("formula nested too deeply"));
        // The minus covers a whole list, so -1:2 gives -1:-2. Inside a list it needs parentheses,
        // as in 1:(-2), because parseList takes its operands from parsePrimary.
        if (isOperator("-"))
        {
            ++m_iPos;
            auto pOperand = parseUnary(iDepth + 1);
            if (!pOperand)
                return nullptr;
            auto pNode = std::make_shared<FormulaNode>();
            pNode->eType = FormulaNode::NODE_UNARY;
            pNode->strName = QStringLiteral("-");
            pNode->listArgs = {pOperand};
            return pNode;
        }
        // Lets "!" follow an arithmetic operator or a minus. It then takes in a whole comparison:
        // 1 + !a = b is 1 + !(a = b).
        if (isOperator("!"))
            return parseNot(iDepth + 1);
        return parseList(iDepth + 1);
    }
    std::shared_ptr<FormulaNode> parseList(int iDepth)
    {
        auto pLeft = parsePrimary(iDepth + 1);
        while (pLeft && isOperator(":"))
        {
            ++m_iPos;
            auto pRight = parsePrimary(iDepth + 1);
            if (!pRight)
                return nullptr;
            pLeft = binary(QStringLiteral(":"), pLeft, pRight);
        }
        return pLeft;
    }
    std::shared_ptr<FormulaNode> parsePrimary(int iDepth)
    {
        if (iDepth > MAX_DEPTH)
            return fail(QStringLiteral("formula nested too deeply"));
        const Token aToken = peek();
        auto pNode = std::make_shared<FormulaNode>();
        switch (aToken.eType)
        {
        case Token::TOK_STRING:
        {
            ++m_iPos;
            FormulaAtom aAtom;
            aAtom.strText = aToken.strText;
            pNode->aLiteral = {aAtom};
            return pNode;
        }
        case Token::TOK_NUMBER:
        {
            ++m_iPos;
            FormulaAtom aAtom;
            aAtom.eKind = FormulaAtom::ATOM_NUMBER;
            aAtom.fNumber = aToken.fNumber;
            pNode->aLiteral = {aAtom};
            return pNode;
        }
        case Token::TOK_NAME:
            ++m_iPos;
            pNode->eType = FormulaNode::NODE_ITEM;
            pNode->strName = aToken.strText.toLower();
            // Gathers each item name once, in lower case and in order of first use, including
            // names that appear only inside @IsAvailable.
            if (!m_pItems->contains(pNode->strName))
                m_pItems->append(pNode->strName);
            return pNode;
        case Token::TOK_FUNCTION:
        {
            ++m_iPos;
            pNode->eType = FormulaNode::NODE_CALL;
            pNode->strName = aToken.strText.toLower();
            // Unknown functions fail at parse time, so evaluation has no error path for them. The
            // message shows the name as the user wrote it.
            if (!knownFunctions().contains(pNode->strName))
                return fail(QStringLiteral("unknown function %1").arg(aToken.strText));
            // Parentheses are optional, so @All and @All() are the same. The number of arguments
            // is not checked here; evaluateCall copes with missing ones.
            if (peek().eType == Token::TOK_LPAREN)
            {
                ++m_iPos;
                // A semicolon before the closing parenthesis is accepted, so @Trim(a;) has one
                // argument. If the formula ends early, parseOr meets the end marker and fails,
                // which ends the loop.
                while (peek().eType != Token::TOK_RPAREN)
                {
                    auto pArg = parseOr(iDepth + 1);
                    if (!pArg)
                        return nullptr;
                    pNode->listArgs.push_back(pArg);
                    if (peek().eType == Token::TOK_SEMICOLON)
                        ++m_iPos;
                    else if (peek().eType != Token::TOK_RPAREN)
                        return fail(QStringLiteral("')' expected"));
                }
                ++m_iPos;
            }
            return pNode;
        }
        case Token::TOK_LPAREN:
        {
            ++m_iPos;
            auto pInner = parseOr(iDepth + 1);
            if (!pInner)
                return nullptr;
            if (peek().eType != Token::TOK_RPAREN)
                return fail(QStringLiteral("')' expected"));
            ++m_iPos;
            // Parentheses leave no node of their own; they only shape the tree.
            return pInner;
        }
        default:
            return fail(aToken.eType == Token::TOK_END ? QStringLiteral("unexpected end of formula")
                                                       : QStringLiteral("unexpected '%1'").arg(aToken.strText));
        }
    }

    const QVector<Token>& m_rTokens;
    QStringList* m_pItems;
    int m_iPos = 0;
    QString m_strError;
};

FormulaValue number(double f)
{
    FormulaAtom aAtom;
    aAtom.eKind = FormulaAtom::ATOM_NUMBER;
    aAtom.fNumber = f;
    return {aAtom};
}
// There is no truth kind, so results of tests can be used in sums: (a = 1) + (b = 2) counts how
// many hold.
FormulaValue boolean(bool b)
{
    return number(b ? 1.0 : 0.0);
}
FormulaValue text(const QString& str)
{
    FormulaAtom aAtom;
    aAtom.strText = str;
    return {aAtom};
}

QString atomText(const FormulaAtom& rAtom)
{
    switch (rAtom.eKind)
    {
    case FormulaAtom::ATOM_NUMBER:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads as 0.3, and whole
        // numbers such as 42 get no decimal point.
        return QString::number(rAtom.fNumber, 'g', 15);
    case FormulaAtom::ATOM_DATE:
        return rAtom.aDate.text();
    default:
        return rAtom.strText;
    }
}

// -1, 0, 1, or 2 when the two cannot be compared
int compareAtoms(const FormulaAtom& a, const FormulaAtom& b)
{
    // Nothing is converted for a comparison: the number 1 and the text "1" are not comparable.
    if (a.eKind != b.eKind)
        return 2;
    switch (a.eKind)
    {
    case FormulaAtom::ATOM_NUMBER:
        return a.fNumber < b.fNumber ? -1 : (a.fNumber > b.fNumber ? 1 : 0);
    case FormulaAtom::ATOM_DATE:
        return a.aDate == b.aDate ? 0 : (a.aDate < b.aDate ? -1 : 1);
    default:
    {
        const int i = a.strText.compare(b.strText, Qt::CaseSensitive);
        return i < 0 ? -1 : (i > 0 ? 1 : 0);
    }
    }
}

// True as soon as one pair of values passes, which is how list comparisons work here: 1:5 < 3 and
// 1:5 > 3 are both true. An empty list forms no pairs and gives false.
bool anyPair(const FormulaValue& a, const FormulaValue& b, const std::function<bool(int)>& fnTest)
{
    for (const FormulaAtom& x : a)
        for (const FormulaAtom& y : b)
        {
            const int i = compareAtoms(x, y);
            // The 2 must be filtered out before the test, since it would otherwise pass as
            // "greater".
            if (i != 2 && fnTest(i))
                return true;
        }
    return false;
}

// Declared ahead because evaluateCall and evaluateNode call each other.
FormulaValue evaluateNode(const FormulaNode& rNode, const FormulaContext& rContext);

FormulaValue evaluateCall(const FormulaNode& rNode, const FormulaContext& rContext)
{
    const QString& strName = rNode.strName;
    if (strName == QLatin1String("@all") || strName == QLatin1String("@true") || strName == QLatin1String("@yes"))
        return boolean(true);
    if (strName == QLatin1String("@false") || strName == QLatin1String("@no"))
        return boolean(false);
    if (strName == QLatin1String("@isresponsedoc"))
        return boolean(rContext.bResponse);
    if (strName == QLatin1String("@created") || strName == QLatin1String("@modified"))
    {
        FormulaAtom aAtom;
        aAtom.eKind = FormulaAtom::ATOM_DATE;
        aAtom.aDate = DateTimeValue::fromDateTime(strName == QLatin1String("@created") ? rContext.aCreated : rContext.aModified);
        return {aAtom};
    }
    if (strName == QLatin1String("@isavailable") || strName == QLatin1String("@isunavailable"))
    {
        // Looks at the argument's node instead of evaluating it, because a missing item evaluates
        // to empty text and could no longer be told from an empty one. An argument that is not a
        // plain item name counts as unavailable.
        bool bAvailable = false;
        if (!rNode.listArgs.empty() && rNode.listArgs[0]->eType == FormulaNode::NODE_ITEM && rContext.fnItem)
            bAvailable = rContext.fnItem(rNode.listArgs[0]->strName) != nullptr;
        return boolean(strName == QLatin1String("@isavailable") ? bAvailable : !bAvailable);
    }
    std::vector<FormulaValue> listArgs;
    for (const auto& pArg : rNode.listArgs)
        listArgs.push_back(evaluateNode(*pArg, rContext));
    // A call without arguments works on an empty list, so @Elements gives 0 and the text functions
    // return an empty list.
    const FormulaValue aFirst = listArgs.empty() ? FormulaValue() : listArgs[0];
    if (strName == QLatin1String("@contains") || strName == QLatin1String("@begins") || strName == QLatin1String("@ends"))
    {
        if (listArgs.size() < 2)
            return boolean(false);
        // One matching pair is enough. Both sides are compared as text and case-sensitively, so
        // @Begins(120; 12) is true. An empty text on the right matches any non-empty text on the
        // left.
        for (const FormulaAtom& a : listArgs[0])
            for (const FormulaAtom& b : listArgs[1])
            {
                const QString strA = atomText(a), strB = atomText(b);
                if ((strName == QLatin1String("@contains") && strA.contains(strB)) ||
                    (strName == QLatin1String("@begins") && strA.startsWith(strB)) ||
                    (strName == QLatin1String("@ends") && strA.endsWith(strB)))
                    return boolean(true);
            }
        return boolean(false);
    }
    // A missing item counts as 1, because it evaluates to a single empty text.
    if (strName == QLatin1String("@elements"))
        return number(aFirst.size());
    // The remaining functions go value by value and return text even for numbers and dates. @Text
    // is the case where no branch below applies.
    FormulaValue aResult;
    for (const FormulaAtom& rAtom : aFirst)
    {
        QString str = atomText(rAtom);
        if (strName == QLatin1String("@lowercase"))
            str = str.toLower();
        else if (strName == QLatin1String("@uppercase"))
            str = str.toUpper();
        else if (strName == QLatin1String("@trim"))
        {
            // Also reduces inner runs of white space to one space. Blank values are dropped, so
            // the result may have fewer values than the argument, or none.
            str = str.simplified();
            if (str.isEmpty())
                continue;
        }
        aResult += text(str);
    }
    return aResult;
}

FormulaValue evaluateNode(const FormulaNode& rNode, const FormulaContext& rContext)
{
    switch (rNode.eType)
    {
    case FormulaNode::NODE_LITERAL:
        return rNode.aLiteral;
    case FormulaNode::NODE_ITEM:
    {
        // A missing item, or a context without a callback, reads as one empty text, so Missing =
        // "" is true. The returned pointer is used at once and not kept.
        const ItemData* pItem = rContext.fnItem ? rContext.fnItem(rNode.strName) : nullptr;
        return pItem ? FormulaProgram::fromItem(*pItem) : text(QString());
    }
    case FormulaNode::NODE_CALL:
        return evaluateCall(rNode, rContext);
    case FormulaNode::NODE_UNARY:
    {
        const FormulaValue aValue = evaluateNode(*rNode.listArgs[0], rContext);
        if (rNode.strName == QLatin1String("!"))
            return boolean(!FormulaProgram::isTrue(aValue));
        FormulaValue aResult;
        // Minus changes numbers only; text and dates in the list pass through as they are. "!"
        // above yields a single value for the whole list.
        for (FormulaAtom aAtom : aValue)
        {
            if (aAtom.eKind == FormulaAtom::ATOM_NUMBER)
                aAtom.fNumber = -aAtom.fNumber;
            aResult += aAtom;
        }
        return aResult;
    }
    case FormulaNode::NODE_BINARY:
    {
        const QString& strOp = rNode.strName;
        // & and | look at their right side only when it can still matter.
        if (strOp == QLatin1String("&") || strOp == QLatin1String("|"))
        {
            const bool bLeft = FormulaProgram::isTrue(evaluateNode(*rNode.listArgs[0], rContext));
            if (strOp == QLatin1String("&") && !bLeft)
                return boolean(false);
            if (strOp == QLatin1String("|") && bLeft)
                return boolean(true);
            return boolean(FormulaProgram::isTrue(evaluateNode(*rNode.listArgs[1], rContext)));
        }
        const FormulaValue a = evaluateNode(*rNode.listArgs[0], rContext);
        const FormulaValue b = evaluateNode(*rNode.listArgs[1], rContext);
        if (strOp == QLatin1String(":"))
            return a + b;
        if (strOp == QLatin1String("="))
            return boolean(anyPair(a, b, [](int i) { return i == 0; }));
        // The negation of "=", not "some pair differs": 1:2 != 2 is false because one pair is
        // equal. Values of different kinds count as unequal.
        if (strOp == QLatin1String("!=") || strOp == QLatin1String("<>"))
            return boolean(!anyPair(a, b, [](int i) { return i == 0; }));
        if (strOp == QLatin1String("<"))
            return boolean(anyPair(a, b, [](int i) { return i < 0; }));
        if (strOp == QLatin1String(">"))
            return boolean(anyPair(a, b, [](int i) { return i > 0; }));
        if (strOp == QLatin1String("<="))
            return boolean(anyPair(a, b, [](int i) { return i <= 0; }));
        if (strOp == QLatin1String(">="))
            return boolean(anyPair(a, b, [](int i) { return i >= 0; }));
        // + - * / pairwise; the shorter list repeats its last value.
        FormulaValue aResult;
        const int iCount = std::max(a.size(), b.size());
        // 1:2:3 + 10:20 gives 11:22:23, the 20 being used twice. The emptiness tests keep the
        // index from becoming -1; an empty list on either side gives an empty result.
        for (int i = 0; i < iCount && !a.isEmpty() && !b.isEmpty(); ++i)
        {
            const FormulaAtom& x = a[std::min(i, a.size() - 1)];
            const FormulaAtom& y = b[std::min(i, b.size() - 1)];
            // Dividing by zero yields 0. If either value is not a number, "+" joins the two as
            // text, and the other operators leave the pair out, which shortens the list: (1:"a":3)
            // * 2 is 2:6.
            if (x.eKind == FormulaAtom::ATOM_NUMBER && y.eKind == FormulaAtom::ATOM_NUMBER)
            {
                double f = 0.0;
                if (strOp == QLatin1String("+"))
                    f = x.fNumber + y.fNumber;
                else if (strOp == QLatin1String("-"))
                    f = x.fNumber - y.fNumber;
                else if (strOp == QLatin1String("*"))
                    f = x.fNumber * y.fNumber;
                else
                    f = y.fNumber == 0.0 ? 0.0 : x.fNumber / y.fNumber;
                aResult += number(f);
            }
            else if (strOp == QLatin1String("+"))
                aResult += text(atomText(x) + atomText(y));
        }
        return aResult;
    }
    }
    return text(QString());
}
} // namespace

// Returns null on failure. pstrError may be null; if given, it is also emptied on success, so an
// old message does not linger.
std::shared_ptr<FormulaProgram> FormulaProgram::parse(const QString& strText, QString* pstrError)
{
    // Errors are collected locally because the outcome is decided by this text, whether or not the
    // caller wants the message.
    QString strError;
    if (strText.size() > MAX_FORMULA_LENGTH)
        strError = QStringLiteral("formula too long");
    QVector<Token> listTokens;
    auto pProgram = std::make_shared<FormulaProgram>();
    if (strError.isEmpty() && tokenize(strText, &listTokens, &strError))
    {
        // The parser fills the program's own members directly. A half-filled program after an
        // error is harmless, as it is dropped by the null return below.
        Parser aParser(listTokens, &pProgram->m_listItems);
        aParser.parseProgram(&pProgram->m_listStatements, &pProgram->m_iSelect, &strError);
    }
    if (pstrError)
        *pstrError = strError;
    return strError.isEmpty() ? pProgram : nullptr;
}

// Runs the statements in order and keeps only the value of the last one; no statement passes
// anything to the next.
FormulaValue FormulaProgram::evaluate(const FormulaContext& rContext) const
{
    FormulaValue aValue;
    for (const auto& pStatement : m_listStatements)
        aValue = evaluateNode(*pStatement, rContext);
    return aValue;
}

bool FormulaProgram::selects(const FormulaContext& rContext) const
{
    // A negative index means the formula has no SELECT, and the last statement decides. With a
    // SELECT, only that statement is evaluated, wherever it stands.
    if (m_iSelect < 0)
        return isTrue(evaluate(rContext));
    return isTrue(evaluateNode(*m_listStatements[static_cast<size_t>(m_iSelect)], rContext));
}

// One non-zero number anywhere in the list is enough, so 0:5 is true. Text, even "1", and dates do
// not count, and an empty list is false.
bool FormulaProgram::isTrue(const FormulaValue& rValue)
{
    for (const FormulaAtom& rAtom : rValue)
        if (rAtom.eKind == FormulaAtom::ATOM_NUMBER && rAtom.fNumber != 0.0)
            return true;
    return false;
}

ItemData FormulaProgram::toItem(const FormulaValue& rValue)
{
    ItemData aItem;
    // The first value fixes the item type. A number or date item then leaves out values of other
    // kinds, while a text item converts them: 1:"a":2 stores 1 and 2, but "a":1 stores "a" and
    // "1". An empty list becomes a text item without values.
    const int iKind = rValue.isEmpty() ? FormulaAtom::ATOM_TEXT : rValue[0].eKind;
    aItem.uType = iKind == FormulaAtom::ATOM_NUMBER ? LNITEMTYPE_NUMBERS
                : iKind == FormulaAtom::ATOM_DATE   ? LNITEMTYPE_DATETIMES
                                                    : LNITEMTYPE_TEXT;
    for (const FormulaAtom& rAtom : rValue)
    {
        if (aItem.uType == LNITEMTYPE_NUMBERS && rAtom.eKind == FormulaAtom::ATOM_NUMBER)
            aItem.listNumbers << rAtom.fNumber;
        else if (aItem.uType == LNITEMTYPE_DATETIMES && rAtom.eKind == FormulaAtom::ATOM_DATE)
            aItem.listDates << rAtom.aDate;
        else if (aItem.uType == LNITEMTYPE_TEXT)
            aItem.listText << atomText(rAtom);
    }
    return aItem;
}

FormulaValue FormulaProgram::fromItem(const ItemData& rItem)
{
    FormulaValue aValue;
    switch (rItem.uType)
    {
    case LNITEMTYPE_NUMBERS:
        for (double f : rItem.listNumbers)
            aValue += number(f)[0];
        break;
    case LNITEMTYPE_DATETIMES:
        for (const DateTimeValue& rDate : rItem.listDates)
        {
            FormulaAtom aAtom;
            aAtom.eKind = FormulaAtom::ATOM_DATE;
            aAtom.aDate = rDate;
            aValue += aAtom;
        }
        break;
    // Any type other than numbers and dates is read through its text form.
    default:
        for (const QString& str : rItem.asTexts())
            aValue += text(str)[0];
    }
    // An item without values yields one empty text, the same as a missing item. Formulas can thus
    // compare either with "", which an empty list would not match.
    if (aValue.isEmpty())
        aValue = text(QString());
    return aValue;
}
} // namespace NotesCore
