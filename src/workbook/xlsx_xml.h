#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace fractonix::xlsx_xml {

// Packages written by other programs may prefix every element ("x:row") while ours use the
// default namespace, so parts are searched by local name and new elements take the prefix of
// the element they go into.

inline std::string_view local_name(const pugi::xml_node& node)
{
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

inline pugi::xml_node child_named(const pugi::xml_node& parent, std::string_view name)
{
    for (auto child : parent.children())
        if (child.type() == pugi::node_element && local_name(child) == name) return child;
    return {};
}

//! `name` with the namespace prefix of `sibling_or_parent`, if it has one.
inline std::string same_prefix(const pugi::xml_node& sibling_or_parent, std::string_view name)
{
    const std::string_view full = sibling_or_parent.name();
    const auto colon = full.find(':');
    if (colon == std::string_view::npos) return std::string(name);
    return std::string(full.substr(0, colon + 1)) + std::string(name);
}

//! Parses a part, keeping its declaration and whitespace-only texts (a cell holding " ").
inline bool load_part(pugi::xml_document& doc, const std::string& text)
{
    return static_cast<bool>(doc.load_buffer(
        text.data(), text.size(),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single));
}

} // namespace fractonix::xlsx_xml
