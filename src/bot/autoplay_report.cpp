#include "bot/autoplay_report.h"

#include <cmath>
#include <cstdio>

namespace bot {
namespace {

std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string AutoplayReport::Line() const {
  std::string line = "autoplay " + std::to_string(env) + " " + std::to_string(level) + ": ";
  line += completed ? "completed" : "not completed (" + reason + ")";
  line += " in " + Number(seconds, 2) + " s; " + Plural(shots, "shot", "shots") + ", " +
          Plural(hits, "hit", "hits") + ", " + Plural(grenades, "grenade", "grenades") +
          ", lowest health " + Number(std::floor(lowestHealth), 0) + ", " +
          Plural(deaths, "death", "deaths");
  return line;
}

std::string AutoplayReport::Json() const {
  return "{\"env\": " + std::to_string(env) + ", \"level\": " + std::to_string(level) +
         ", \"completed\": " + (completed ? "true" : "false") +
         ", \"reason\": " + JsonText(reason) + ", \"seconds\": " + Number(seconds, 2) +
         ", \"shots\": " + std::to_string(shots) + ", \"hits\": " + std::to_string(hits) +
         ", \"grenades\": " + std::to_string(grenades) +
         ", \"lowestHealth\": " + Number(std::floor(lowestHealth), 0) +
         ", \"deaths\": " + std::to_string(deaths) + "}";
}

}  // namespace bot
