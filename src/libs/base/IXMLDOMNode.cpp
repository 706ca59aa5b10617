#include "libs/base/IXMLDOMNode.h"

#include <libxml/tree.h>

#include "platform/vba/Faults.h"

namespace TWBaseLib {

namespace {

using vba::faults::Access;
using vba::faults::Enter;

std::string Content(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

}  // namespace

std::shared_ptr<IXMLDOMNode> WrapNode(const std::shared_ptr<_xmlDoc>& doc, _xmlNode* node) {
  if (!node) return nullptr;
  IXMLDOMNode::Handle handle{doc, node};
  if (node->type == XML_DOCUMENT_NODE) return std::make_shared<IXMLDOMDocument>(std::move(handle));
  return std::make_shared<IXMLDOMNode>(std::move(handle));
}

std::string IXMLDOMNode::TypeName() const {
  switch (handle_.node->type) {
    case XML_ELEMENT_NODE: return "IXMLDOMElement";
    case XML_TEXT_NODE: return "IXMLDOMText";
    case XML_CDATA_SECTION_NODE: return "IXMLDOMCDATASection";
    case XML_COMMENT_NODE: return "IXMLDOMComment";
    case XML_PI_NODE: return "IXMLDOMProcessingInstruction";
    case XML_DOCUMENT_NODE: return "DOMDocument";
    default: return "IXMLDOMNode";
  }
}

std::string IXMLDOMNode::nodeName() {
  if (Enter(kKind, "nodeName", Access::Get)) return {};
  xmlNodePtr n = handle_.node;
  switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_PI_NODE: return reinterpret_cast<const char*>(n->name);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: return n->name ? reinterpret_cast<const char*>(n->name) : "";
  }
}

int32_t IXMLDOMNode::nodeType() {
  if (Enter(kKind, "nodeType", Access::Get)) return 0;
  switch (handle_.node->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE: return NODE_ATTRIBUTE;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE: return NODE_DOCUMENT;
    default: return 0;
  }
}

vba::Variant IXMLDOMNode::nodeTypedValue() {
  if (Enter(kKind, "nodeTypedValue", Access::Get)) return {};
  return vba::Variant(Content(handle_.node));
}

std::string IXMLDOMNode::text() {
  if (Enter(kKind, "text", Access::Get)) return {};
  return Content(handle_.node);
}

std::shared_ptr<IXMLDOMNode> IXMLDOMNode::parentNode() {
  if (Enter(kKind, "parentNode", Access::Get)) return nullptr;
  return WrapNode(handle_.doc, handle_.node->parent);
}

std::shared_ptr<IXMLDOMNodeList> IXMLDOMNode::childNodes() {
  if (Enter(kKind, "childNodes", Access::Get)) return nullptr;
  std::vector<Handle> children;
  for (xmlNodePtr c = handle_.node->children; c; c = c->next) children.push_back({handle_.doc, c});
  return std::make_shared<IXMLDOMNodeList>(std::move(children));
}

std::shared_ptr<IXMLDOMNode> IXMLDOMDocument::documentElement() {
  if (Enter(kKind, "documentElement", Access::Get)) return nullptr;
  return WrapNode(handle().doc, xmlDocGetRootElement(handle().doc.get()));
}

int32_t IXMLDOMNodeList::Length() {
  if (Enter(kKind, "Length", Access::Get)) return 0;
  return static_cast<int32_t>(nodes_.size());
}

std::shared_ptr<IXMLDOMNode> IXMLDOMNodeList::Item(int32_t index) {
  if (Enter(kKind, "Item", Access::Get)) return nullptr;
  if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) return nullptr;
  const auto& h = nodes_[static_cast<size_t>(index)];
  return WrapNode(h.doc, h.node);
}

}  // namespace TWBaseLib
