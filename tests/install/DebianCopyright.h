#pragma once

#include <map>
#include <string>
#include <vector>

// A copyright file in Debian's machine-readable format: paragraphs of
// fields, a field's continuation lines indented, " ." an empty line.
class DebianCopyright {
 public:
  // Throws when `text` is not in that form.
  static DebianCopyright Parse(const std::string& text);

  using Paragraph = std::map<std::string, std::string>;
  const std::vector<Paragraph>& Paragraphs() const { return paragraphs_; }
  // The first paragraph whose `field` is `value` (its first line, for a
  // field with a text); throws when there is none.
  const Paragraph& With(const std::string& field, const std::string& value) const;
  // The terms of the licence called `name`, from the paragraph that states
  // them on their own (no Files field); throws when there is none.
  std::string LicenseText(const std::string& name) const;

 private:
  std::vector<Paragraph> paragraphs_;
};

// A field's first line, and the text of the lines after it.
std::string FirstLine(const std::string& value);
std::string TextAfterFirstLine(const std::string& value);
