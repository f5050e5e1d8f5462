// The saved-registrations file: writing it and reading it back strictly, so that a damaged
// file is refused before anything is changed.
#include "saved_registrations.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "text_lines.h"

namespace {

const char kHeaderSection[] = "Pairwell Ex";
const char kFormatKey[] = "SavedRegistrations";
const char kFormatVersion[] = "1";

// The keys of an application's section, in the order they are written; each must appear
// exactly once.
enum Field { kCreator, kRegistered, kLibrary, kDirectory, kFile, kRemote, kTitle, kPriority,
             kFieldCount };
const char* const kFieldNames[kFieldCount] = {
    "Creator", "Registered", "Library", "Directory", "File", "Remote", "Title", "Priority"};

std::string Line(const char* key, const std::string& value) {
  return std::string(key) + "=" + value + "\r\n";
}

bool IsBlankOrComment(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == ';';
}

// Stores a value into a record field of `capacity` bytes; false when it would be cut.
bool StoreText(char* field, size_t capacity, const std::string& value) {
  if (value.find('\0') != std::string::npos) return false;
  return CopyText(field, capacity, value.c_str());
}

bool ParseNumber(const std::string& value, long low, long high, long* number) {
  if (value.empty() || value.size() > 10) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  // Ten digits overflow a 32-bit long, which strtol would clamp to a value the file never
  // held: read them wider.
  unsigned long long parsed = strtoull(value.c_str(), nullptr, 10);
  if (parsed < static_cast<unsigned long long>(low) ||
      parsed > static_cast<unsigned long long>(high)) {
    return false;
  }
  *number = static_cast<long>(parsed);
  return true;
}

struct Parser {
  std::vector<std::string> lines;
  size_t next = 0;
  size_t lineNumber = 0;  // of the line last taken, 1-based
  std::string* error;

  bool Fail(const std::string& why) {
    *error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  }
  // The next line that is not blank or a comment; false at the end.
  bool Take(std::string* line) {
    while (next < lines.size()) {
      lineNumber = next + 1;
      const std::string& candidate = lines[next++];
      if (IsBlankOrComment(candidate)) continue;
      *line = candidate;
      return true;
    }
    lineNumber = lines.size();
    return false;
  }
  bool Section(const char* name) {
    std::string line;
    if (!Take(&line)) return Fail(std::string("the section [") + name + "] is missing");
    if (line != std::string("[") + name + "]") {
      return Fail(std::string("expected [") + name + "], found \"" + line + "\"");
    }
    return true;
  }
  bool KeyValue(std::string* key, std::string* value) {
    std::string line;
    if (!Take(&line)) return Fail("the file ends in the middle of a section");
    size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      return Fail("\"" + line + "\" is not a key=value line");
    }
    *key = line.substr(0, equals);
    *value = line.substr(equals + 1);
    return true;
  }
};

bool ParseApplication(Parser& parser, unsigned application, SavedRegistration* saved) {
  const ApplicationInfo& info = kApplications[application];
  if (!parser.Section(info.name)) return false;
  *saved = SavedRegistration();
  saved->record = CondRecord();
  bool seen[kFieldCount] = {};
  for (int i = 0; i < kFieldCount; ++i) {
    std::string key, value;
    if (!parser.KeyValue(&key, &value)) return false;
    int field = 0;
    while (field < kFieldCount && key != kFieldNames[field]) ++field;
    if (field == kFieldCount) return parser.Fail("unknown key \"" + key + "\"");
    if (seen[field]) return parser.Fail("\"" + key + "\" appears twice");
    seen[field] = true;
    CondRecord& record = saved->record;
    bool ok = true;
    long number = 0;
    switch (field) {
      case kCreator:
        ok = value == info.creator && StoreText(record.creator, sizeof record.creator, value);
        if (!ok) return parser.Fail("the creator of " + std::string(info.name) + " is " +
                                    info.creator + ", not \"" + value + "\"");
        break;
      case kRegistered:
        ok = ParseNumber(value, 0, 1, &number);
        saved->registered = number == 1;
        break;
      case kLibrary: ok = StoreText(record.library, sizeof record.library, value); break;
      case kDirectory: ok = StoreText(record.directory, sizeof record.directory, value); break;
      case kFile: ok = StoreText(record.file, sizeof record.file, value); break;
      case kRemote: ok = StoreText(record.remote, sizeof record.remote, value); break;
      case kTitle: ok = StoreText(record.title, sizeof record.title, value); break;
      case kPriority:
        ok = ParseNumber(value, 0, 0x7fffffffL, &number);
        record.priority = static_cast<int32_t>(number);
        break;
    }
    if (!ok) return parser.Fail("the value of \"" + key + "\" is not valid");
  }
  if (saved->registered && !saved->record.library[0]) {
    return parser.Fail(std::string(info.name) + " is registered without a library");
  }
  return true;
}

}  // namespace

std::string FormatSavedRegistrations(const SavedRegistrations& saved) {
  std::string text =
      "; HotSync conduit registrations as they were before Pairwell Ex was installed.\r\n"
      "; The uninstaller puts them back. Please do not edit this file.\r\n";
  text += std::string("[") + kHeaderSection + "]\r\n";
  text += Line(kFormatKey, kFormatVersion);
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    const SavedRegistration& one = saved.applications[application];
    const CondRecord& r = one.record;
    text += std::string("\r\n[") + kApplications[application].name + "]\r\n";
    text += Line(kFieldNames[kCreator], kApplications[application].creator);
    text += Line(kFieldNames[kRegistered], one.registered ? "1" : "0");
    text += Line(kFieldNames[kLibrary], one.registered ? r.library : "");
    text += Line(kFieldNames[kDirectory], one.registered ? r.directory : "");
    text += Line(kFieldNames[kFile], one.registered ? r.file : "");
    text += Line(kFieldNames[kRemote], one.registered ? r.remote : "");
    text += Line(kFieldNames[kTitle], one.registered ? r.title : "");
    text += Line(kFieldNames[kPriority], std::to_string(one.registered ? r.priority : 0));
  }
  return text;
}

bool ParseSavedRegistrations(const std::string& text, SavedRegistrations* saved,
                             std::string* error) {
  Parser parser;
  parser.lines = SplitLines(text);
  parser.error = error;
  if (!parser.Section(kHeaderSection)) return false;
  std::string key, value;
  if (!parser.KeyValue(&key, &value)) return false;
  if (key != kFormatKey || value != kFormatVersion) {
    return parser.Fail("not a saved-registrations file of format " + std::string(kFormatVersion));
  }
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    if (!ParseApplication(parser, application, &saved->applications[application])) return false;
  }
  std::string extra;
  if (parser.Take(&extra)) return parser.Fail("unexpected \"" + extra + "\" after the last section");
  return true;
}
