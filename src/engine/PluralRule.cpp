/*
 * Compiles a catalog's plural-forms line into an expression tree and evaluates it to choose the
 * form for a count. PluralRule::Parse cuts out the two fields, and ExpressionParser turns the
 * second into nodes that do not change afterwards. FormFor walks the tree for each count.
 * Malformed input ends in std::invalid_argument while parsing, whereas evaluation gives division
 * by zero a result of its own.
 */
#include "engine/PluralRule.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <stdexcept>

namespace engine {

// op decides which fields count: value for Number, a for Not and Negate, a and b for the binary
// operators, all three children for Choose. A default node is the constant 0.
struct PluralRule::Node {
  enum class Op {
    Number,
    N,
    Not,
    Negate,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Less,
    LessEq,
    Greater,
    GreaterEq,
    Eq,
    NotEq,
    And,
    Or,
    Choose
  };
  Op op = Op::Number;
  std::uint64_t value = 0;
  std::shared_ptr<const Node> a, b, c;

  // Arithmetic is unsigned 64-bit and wraps, so n - 1 at n = 0 gives the largest value.
  // Comparisons yield 0 or 1 and can serve as form numbers: "n != 1" gives 0 for 1 and 1 for 5.
  std::uint64_t Eval(std::uint64_t n) const {
    switch (op) {
      case Op::Number: return value;
      case Op::N: return n;
      case Op::Not: return a->Eval(n) == 0 ? 1 : 0;
      case Op::Negate: return 0 - a->Eval(n);
      case Op::Mul: return a->Eval(n) * b->Eval(n);
      case Op::Div: {
        std::uint64_t d = b->Eval(n);
        return d == 0 ? 0 : a->Eval(n) / d;  // a catalog's division by zero must not end the game
      }
      case Op::Mod: {
        std::uint64_t d = b->Eval(n);
        return d == 0 ? 0 : a->Eval(n) % d;
      }
      case Op::Add: return a->Eval(n) + b->Eval(n);
      case Op::Sub: return a->Eval(n) - b->Eval(n);
      case Op::Less: return a->Eval(n) < b->Eval(n) ? 1 : 0;
      case Op::LessEq: return a->Eval(n) <= b->Eval(n) ? 1 : 0;
      case Op::Greater: return a->Eval(n) > b->Eval(n) ? 1 : 0;
      case Op::GreaterEq: return a->Eval(n) >= b->Eval(n) ? 1 : 0;
      case Op::Eq: return a->Eval(n) == b->Eval(n) ? 1 : 0;
      case Op::NotEq: return a->Eval(n) != b->Eval(n) ? 1 : 0;
      case Op::And: return (a->Eval(n) != 0 && b->Eval(n) != 0) ? 1 : 0;
      case Op::Or: return (a->Eval(n) != 0 || b->Eval(n) != 0) ? 1 : 0;
      case Op::Choose: return a->Eval(n) != 0 ? b->Eval(n) : c->Eval(n);
    }
    return 0;
  }
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::shared_ptr<const Node>;

// Recursive descent over C's precedence levels, from the conditional down to the operands.
class ExpressionParser {
public:
  // Keeps a reference, so source must outlive the parser.
  explicit ExpressionParser(const std::string& source) : text(source) {}

  NodePtr ParseWhole() {
    NodePtr result = Conditional();
    SkipBlanks();
    if (pos < text.size() && text[pos] == ';') ++pos;
    SkipBlanks();
    // The whole text has to be used up; otherwise "n 1" would pass as "n".
    if (pos != text.size()) Fail("unexpected '" + std::string(1, text[pos]) + "'");
    return result;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument("plural expression: " + what + " at character " + std::to_string(pos + 1));
  }
  void SkipBlanks() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  }
  bool Accept(const char* token) {
    SkipBlanks();
    std::string t(token);
    if (text.compare(pos, t.size(), t) != 0) return false;
    // "<" must not take the first half of "<=", nor "|" of "||".
    if (t.size() == 1 && pos + 1 < text.size() && (t == "<" || t == ">" || t == "!" || t == "=") &&
        text[pos + 1] == '=') {
      return false;
    }
    pos += t.size();
    return true;
  }
  static NodePtr Make(Node::Op op, NodePtr a = nullptr, NodePtr b = nullptr, NodePtr c = nullptr) {
    auto node = std::make_shared<Node>();
    node->op = op;
    node->a = std::move(a);
    node->b = std::move(b);
    node->c = std::move(c);
    return node;
  }

  // Both branches recurse, so conditions chain to the right: "n==1 ? 0 : n==2 ? 1 : 2" reads as
  // n==1 ? 0 : (n==2 ? 1 : 2), which gives 1 for a count of 2.
  NodePtr Conditional() {
    NodePtr condition = Or();
    if (!Accept("?")) return condition;
    NodePtr yes = Conditional();
    if (!Accept(":")) Fail("':' expected");
    NodePtr no = Conditional();
    return Make(Node::Op::Choose, condition, yes, no);
  }
  // One level of left-associative binary operators: the tokens are tried in their order, so a
  // longer token ("<=") comes before its prefix ("<").
  struct Binary {
    const char* token;
    Node::Op op;
  };
  // next parses the operands one level tighter, which is what gives * precedence over +. Each
  // result becomes the left side of the next operator, so 10 - 4 - 3 is (10 - 4) - 3 = 3 and not
  // 9.
  template <std::size_t N>
  NodePtr LeftToRight(NodePtr (ExpressionParser::*next)(), const std::array<Binary, N>& operators) {
    NodePtr left = (this->*next)();
    for (;;) {
      const Binary* found = nullptr;
      for (const Binary& candidate : operators) {
        if (Accept(candidate.token)) {
          found = &candidate;
          break;
        }
      }
      if (!found) return left;
      left = Make(found->op, left, (this->*next)());
    }
  }
  NodePtr Or() { return LeftToRight(&ExpressionParser::And, std::array{Binary{"||", Node::Op::Or}}); }
  NodePtr And() { return LeftToRight(&ExpressionParser::Equality, std::array{Binary{"&&", Node::Op::And}}); }
  NodePtr Equality() {
    return LeftToRight(&ExpressionParser::Relation,
                       std::array{Binary{"==", Node::Op::Eq}, Binary{"!=", Node::Op::NotEq}});
  }
  NodePtr Relation() {
    return LeftToRight(&ExpressionParser::Sum,
                       std::array{Binary{"<=", Node::Op::LessEq}, Binary{">=", Node::Op::GreaterEq},
                                  Binary{"<", Node::Op::Less}, Binary{">", Node::Op::Greater}});
  }
  NodePtr Sum() {
    return LeftToRight(&ExpressionParser::Product, std::array{Binary{"+", Node::Op::Add}, Binary{"-", Node::Op::Sub}});
  }
  NodePtr Product() {
    return LeftToRight(&ExpressionParser::Unary,
                       std::array{Binary{"*", Node::Op::Mul}, Binary{"/", Node::Op::Div}, Binary{"%", Node::Op::Mod}});
  }
  NodePtr Unary() {
    // Each open parenthesis or prefix operator holds one more Unary call, so depth measures that
    // nesting and stops it above 200. A throw leaves depth raised, but the parser is not used
    // after one.
    if (++depth > kMaxDepth) Fail("too deeply nested");
    NodePtr result;
    if (Accept("!"))
      result = Make(Node::Op::Not, Unary());
    else if (Accept("-"))
      result = Make(Node::Op::Negate, Unary());
    else
      result = Operand();
    --depth;
    return result;
  }
  NodePtr Operand() {
    SkipBlanks();
    if (Accept("(")) {
      NodePtr inner = Conditional();
      if (!Accept(")")) Fail("')' expected");
      return inner;
    }
    if (pos < text.size() && text[pos] == 'n') {
      ++pos;
      return Make(Node::Op::N);
    }
    if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      auto node = std::make_shared<Node>();
      node->op = Node::Op::Number;
      std::size_t digits = 0;
      while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        // Eighteen digits stay below 10^18, well inside 64 bits, so the value cannot overflow.
        // Leading zeros count as digits.
        if (++digits > 18) Fail("number too long");
        node->value = node->value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
      }
      return node;
    }
    Fail(pos < text.size() ? "unexpected '" + std::string(1, text[pos]) + "'" : "unexpected end");
  }

  static constexpr int kMaxDepth = 200;
  const std::string& text;
  std::size_t pos = 0;
  int depth = 0;
};

// The value of a field of "nplurals=2; plural=...": up to the next ';' for nplurals, to the
// end for plural. A name counts only as a whole word followed by '=' ("plural" is not the
// end of "nplurals").
std::string FieldAfter(const std::string& forms, const std::string& name, bool toEnd) {
  for (std::size_t at = forms.find(name); at != std::string::npos; at = forms.find(name, at + 1)) {
    // In "nplurals=2; plural=n != 1;" the search for plural first hits index 1, where the n before
    // it rules it out, and then index 12.
    if (at > 0 && std::isalpha(static_cast<unsigned char>(forms[at - 1]))) continue;
    std::size_t eq = forms.find_first_not_of(" \t", at + name.size());
    if (eq == std::string::npos || forms[eq] != '=') continue;
    std::size_t end = toEnd ? forms.size() : forms.find(';', eq);
    return forms.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
  }
  return "";
}

}  // namespace

// Until Parse replaces it, the tree is the constant 0, the first form's index.
PluralRule::PluralRule() : root(std::make_shared<Node>()) {}

PluralRule PluralRule::Parse(const std::string& pluralForms) {
  std::string count = FieldAfter(pluralForms, "nplurals", false);
  // This field runs to the end of the line, so plural must come last: a field after it would reach
  // the parser and fail there.
  std::string expression = FieldAfter(pluralForms, "plural", true);
  std::size_t start = count.find_first_not_of(" \t");
  if (start == std::string::npos) throw std::invalid_argument("plural forms: no nplurals");
  int forms = 0;
  for (std::size_t i = start; i < count.size() && std::isdigit(static_cast<unsigned char>(count[i])); ++i) {
    forms = forms * 10 + (count[i] - '0');
    // Checked at each digit, so a long number is refused before forms can overflow.
    if (forms > 10) throw std::invalid_argument("plural forms: nplurals above 10");
  }
  if (forms < 1) throw std::invalid_argument("plural forms: nplurals must be at least 1");
  if (expression.find_first_not_of(" \t;") == std::string::npos) {
    throw std::invalid_argument("plural forms: no plural expression");
  }
  PluralRule rule;
  rule.formCount = forms;
  rule.root = ExpressionParser(expression).ParseWhole();
  return rule;
}

int PluralRule::FormFor(std::uint64_t n) const {
  std::uint64_t form = root->Eval(n);
  // Compared as unsigned before the cast, so a wrapped value cannot become negative. A result past
  // the end takes the last form: with 2 forms, 5 becomes 1.
  return form < static_cast<std::uint64_t>(formCount) ? static_cast<int>(form) : formCount - 1;
}

}  // namespace engine
