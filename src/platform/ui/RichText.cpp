/*
 * Turns text with colour tags into runs of one colour. The text is first cut into literal and tag
 * tokens, then closing tags are paired with opening ones, and finally the tokens are replayed over
 * a stack of colours. Pairing has to finish before the replay, because an opening tag counts as a
 * tag only if a later one closes it.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace bh::ui {
namespace {

struct Token {
  enum Kind { Literal, Open, Close } kind = Literal;
  std::size_t begin = 0, end = 0;  // the source characters
  Color color;
  bool matched = false;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Six digits leave alpha at 1; eight set it too. Each pair becomes a fraction of 255: "80" is 8 *
// 16 + 0 = 128, about 0.502.
std::optional<Color> parseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// A tag starting at `at` ('<'), or nothing when the characters there are not one.
std::optional<Token> readTag(std::string_view text, std::size_t at) {
  // The first '>' ends the candidate, even if another '<' comes before it. In "<b <color=#ff0000>"
  // the first '<' therefore fails, and tokenize finds the real tag at the second.
  const std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inside = text.substr(at + 1, close - at - 1);
  Token token;
  token.begin = at;
  token.end = close + 1;
  if (inside == "/color") {
    token.kind = Token::Close;
    return token;
  }
  constexpr std::string_view prefix = "color=#";
  if (!inside.starts_with(prefix)) return std::nullopt;
  auto color = parseHexColor(inside.substr(prefix.size()));
  if (!color) return std::nullopt;
  token.kind = Token::Open;
  token.color = *color;
  return token;
}

Token literal(std::size_t begin, std::size_t end) {
  Token token;
  token.begin = begin;
  token.end = end;
  return token;
}

// The tokens cover the source without gaps or overlaps, so unpaired tags can be shown as typed.
// "a<color=#ff0000>b" gives a literal [0, 1), an opening tag [1, 16) and a literal [16, 17).
std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t literalStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '<') continue;
    auto tag = readTag(text, at);
    if (!tag) continue;
    if (at > literalStart) tokens.push_back(literal(literalStart, at));
    tokens.push_back(*tag);
    // One short of the tag's end, because the loop's ++at follows.
    at = tag->end - 1;
    literalStart = tag->end;
  }
  if (literalStart < text.size()) tokens.push_back(literal(literalStart, text.size()));
  return tokens;
}

// Pairs each closing tag with the nearest open one before it; what stays unpaired is literal.
void matchTags(std::vector<Token>& tokens) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Open) open.push_back(i);
    if (tokens[i].kind != Token::Close || open.empty()) continue;
    const std::size_t opener = open.back();
    open.pop_back();
    tokens[opener].matched = tokens[i].matched = true;
  }
}

void append(std::vector<TextRun>& runs, std::string_view text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) runs.back().text += text;
  else runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, Color base) {
  std::vector<Token> tokens = tokenize(text);
  matchTags(tokens);
  std::vector<TextRun> runs;
  // The base colour stays at the bottom: only matched closing tags pop, and each has a matched
  // opening tag before it that pushed.
  std::vector<Color> colors{base};
  for (const Token& token : tokens) {
    const std::string_view source = text.substr(token.begin, token.end - token.begin);
    if (token.kind == Token::Literal || !token.matched) append(runs, source, colors.back());
    else if (token.kind == Token::Open) colors.push_back(token.color);
    else colors.pop_back();
  }
  return runs;
}

}  // namespace bh::ui
