#include "tests/install/DebianCopyright.h"

#include <sstream>
#include <stdexcept>

DebianCopyright DebianCopyright::Parse(const std::string& text) {
  DebianCopyright copyright;
  std::istringstream lines(text);
  Paragraph paragraph;
  std::string field;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.empty()) {
      if (!paragraph.empty()) {
        copyright.paragraphs_.push_back(std::move(paragraph));
        paragraph.clear();
      }
      field.clear();
      continue;
    }
    if (line[0] == ' ' || line[0] == '\t') {
      if (field.empty()) {
        throw std::runtime_error("line " + std::to_string(number) + " continues no field");
      }
      const std::string rest = line.substr(1);
      paragraph[field] += "\n" + (rest == "." ? std::string() : rest);
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
      throw std::runtime_error("line " + std::to_string(number) + " is not a field: " + line);
    }
    field = line.substr(0, colon);
    if (paragraph.count(field) != 0) {
      throw std::runtime_error("line " + std::to_string(number) + " repeats " + field);
    }
    const size_t value = line.find_first_not_of(' ', colon + 1);
    paragraph[field] = value == std::string::npos ? std::string() : line.substr(value);
  }
  if (!paragraph.empty()) {
    copyright.paragraphs_.push_back(std::move(paragraph));
  }
  return copyright;
}

const DebianCopyright::Paragraph& DebianCopyright::With(const std::string& field,
                                                        const std::string& value) const {
  for (const Paragraph& paragraph : paragraphs_) {
    const auto found = paragraph.find(field);
    if (found != paragraph.end() && FirstLine(found->second) == value) {
      return paragraph;
    }
  }
  throw std::runtime_error("no paragraph has " + field + ": " + value);
}

std::string DebianCopyright::LicenseText(const std::string& name) const {
  for (const Paragraph& paragraph : paragraphs_) {
    const auto license = paragraph.find("License");
    if (paragraph.count("Files") == 0 && license != paragraph.end() &&
        FirstLine(license->second) == name) {
      return TextAfterFirstLine(license->second);
    }
  }
  throw std::runtime_error("no paragraph states the terms of " + name);
}

std::string FirstLine(const std::string& value) {
  return value.substr(0, value.find('\n'));
}

std::string TextAfterFirstLine(const std::string& value) {
  const size_t end = value.find('\n');
  return end == std::string::npos ? std::string() : value.substr(end + 1);
}
