// Fuzz target: arbitrary bytes into the XML reader; every tree it accepts must save and read
// back into an equal tree.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "vx_lw_xml_stream.h"
#include "vx_lw_xml_util.h"

namespace {

std::string g_saveDir;
std::string g_savePath;

void RemoveSaveDir() {
  remove(g_savePath.c_str());
  remove((g_savePath + ".tmp").c_str());
  rmdir(g_saveDir.c_str());
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The writer escapes nothing: a value reads back unchanged only without leading, trailing
// or repeated whitespace, without '<', and (attributes) without its own quote.
bool RoundTrips(const char* value, char quote) {
  size_t n = strlen(value);
  if (n == 0) return true;
  if (IsSpace(value[0]) || IsSpace(value[n - 1])) return false;
  for (size_t i = 0; i < n; ++i) {
    if (value[i] == '<' || value[i] == quote) return false;
    if (IsSpace(value[i]) && (value[i] != ' ' || IsSpace(value[i + 1]))) return false;
  }
  return true;
}

const char* Text(const VxLwXMLObj* o) {
  return o->Value() ? static_cast<const char*>(o->Value()) : "";
}

// A comment reads back only without "--" inside and without a final '-'.
bool CommentRoundTrips(const char* text) {
  size_t n = strlen(text);
  return strstr(text, "--") == nullptr && (n == 0 || text[n - 1] != '-');
}

// Every value and comment of the subtree meets the round-trip condition.
bool TreeRoundTrips(const VxLwXMLNode* node) {
  if (node->Type() == kVxTypeComment) return CommentRoundTrips(Text(node));
  if (!RoundTrips(Text(node), 0)) return false;
  const auto* element = static_cast<const VxLwXMLElement*>(node);
  if (element->Attributes()) {
    for (const VxLwXMLAttributeList::Cell* c = element->Attributes()->head; c; c = c->next) {
      if (!RoundTrips(Text(c->item), c->item->Quote())) return false;
    }
  }
  for (const VxLwXMLNode* c = node->FirstChild(); c; c = c->NextSibling()) {
    if (!TreeRoundTrips(c)) return false;
  }
  return true;
}

// Names, attributes in order with their quotes, values (none and empty alike), comments.
bool SameTree(const VxLwXMLNode* a, const VxLwXMLNode* b) {
  if (a->Type() != b->Type() || strcmp(a->Name(), b->Name()) != 0 ||
      strcmp(Text(a), Text(b)) != 0)
    return false;
  if (a->Type() == kVxTypeElement) {
    const auto* ea = static_cast<const VxLwXMLElement*>(a);
    const auto* eb = static_cast<const VxLwXMLElement*>(b);
    if (ea->AttributeCount() != eb->AttributeCount()) return false;
    if (ea->Attributes()) {
      const VxLwXMLAttributeList::Cell* ca = ea->Attributes()->head;
      const VxLwXMLAttributeList::Cell* cb = eb->Attributes()->head;
      for (; ca && cb; ca = ca->next, cb = cb->next) {
        if (strcmp(ca->item->Name(), cb->item->Name()) != 0 ||
            ca->item->Quote() != cb->item->Quote() ||
            strcmp(Text(ca->item), Text(cb->item)) != 0)
          return false;
      }
    }
  }
  if (a->ChildCount() != b->ChildCount()) return false;
  const VxLwXMLNode* x = a->FirstChild();
  const VxLwXMLNode* y = b->FirstChild();
  for (; x && y; x = x->NextSibling(), y = y->NextSibling()) {
    if (x->Depth() != a->Depth() + 1 || !SameTree(x, y)) return false;
  }
  return x == nullptr && y == nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own (in memory when the machine has one: a save runs at every input),
  // under PW_XML_FUZZ_DIR when the runner gives one.
  const char* base = getenv("PW_XML_FUZZ_DIR");
  if (!base) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : getenv("TMPDIR");
  g_saveDir = std::string(base ? base : "/tmp") + "/pw-xml-fuzz.XXXXXX";
  if (!mkdtemp(&g_saveDir[0])) abort();
  g_savePath = g_saveDir + "/pwxuser.xml";
  atexit(RemoveSaveDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VxLwXMLUtil first;
  if (first.Read(new _vxxmlMemIStream(data, size)) != kVxOk) return 0;
  if (!TreeRoundTrips(first.Root())) return 0;  // the writer escapes nothing
  if (first.SaveAs(g_savePath.c_str()) != kVxOk) abort();
  VxLwXMLUtil second;
  int32_t result = second.Load(g_savePath.c_str());
  if (result != kVxOk) {
    fprintf(stderr, "saved tree does not read back: %d at %d:%d\n", result, second.ErrorLine(),
            second.ErrorColumn());
    abort();
  }
  if (!SameTree(first.Root(), second.Root())) {
    fprintf(stderr, "saved tree reads back different\n");
    abort();
  }
  return 0;
}
