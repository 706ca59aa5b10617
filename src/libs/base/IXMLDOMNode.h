#pragma once
// DOM nodes and node lists as the XML holder hands them out. A node keeps its
// document alive, so it stays valid after the holder has moved on to another
// document.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vba/Variant.h"

struct _xmlDoc;
struct _xmlNode;

namespace TWBaseLib {

class IXMLDOMNodeList;

// DOM node types.
enum DOMNodeType : int32_t {
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
};

class IXMLDOMNode : public vba::Object {
 public:
  static constexpr const char* kKind = "IXMLDOMNode";

  // Where a node lives: its document (shared) and the node in it.
  struct Handle {
    std::shared_ptr<_xmlDoc> doc;
    _xmlNode* node = nullptr;
  };

  explicit IXMLDOMNode(Handle handle) : handle_(std::move(handle)) {}
  // "IXMLDOMElement", "IXMLDOMText", "DOMDocument", ...
  std::string TypeName() const override;

  // The element's name; "#text", "#document" and so on for the others.
  std::string nodeName();
  int32_t nodeType();
  // The node's text as a String: an element's text is all the text inside
  // it, exactly as written.
  vba::Variant nodeTypedValue();
  std::string text();
  // Nothing for the document node.
  std::shared_ptr<IXMLDOMNode> parentNode();
  // Every child, text nodes included, in document order.
  std::shared_ptr<IXMLDOMNodeList> childNodes();

  const Handle& handle() const { return handle_; }

 private:
  Handle handle_;
};

class IXMLDOMDocument : public IXMLDOMNode {
 public:
  static constexpr const char* kKind = "IXMLDOMDocument";
  using IXMLDOMNode::IXMLDOMNode;

  std::shared_ptr<IXMLDOMNode> documentElement();
};

class IXMLDOMNodeList : public vba::Object {
 public:
  static constexpr const char* kKind = "IXMLDOMNodeList";

  explicit IXMLDOMNodeList(std::vector<IXMLDOMNode::Handle> nodes) : nodes_(std::move(nodes)) {}
  std::string TypeName() const override { return "IXMLDOMNodeList"; }

  int32_t Length();
  // Positions 0 to Length - 1; Nothing outside them, as the DOM answers.
  std::shared_ptr<IXMLDOMNode> Item(int32_t index);

 private:
  std::vector<IXMLDOMNode::Handle> nodes_;
};

// The node object for a handle: a document node becomes an IXMLDOMDocument.
std::shared_ptr<IXMLDOMNode> WrapNode(const std::shared_ptr<_xmlDoc>& doc, _xmlNode* node);

}  // namespace TWBaseLib
