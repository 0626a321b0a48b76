/*
 * Keeps the list of declared layers, in which a layer's position is its order value. A
 * SortingLayer looks its position up once, when it is made, and carries it along; since Declare
 * only appends, that position stays right.
 */
#include "engine/graphics/values/SortingLayer.h"

#include "engine/base/types/Convert.h"

namespace Engine {
namespace {

struct Declaration {
    std::string name;
    int id;
};

std::vector<Declaration>& Declarations() {
    static std::vector<Declaration> declarations{{"Default", 0}};
    return declarations;
}

} // namespace

SortingLayer::SortingLayer(int id) : m_id(id) {
    const auto found = std::ranges::find(Declarations(), id, &Declaration::id);
    // An undeclared id is kept, but its order value stays 0, so Name gives the default's name for
    // it.
    if (found != Declarations().end()) m_orderValue = static_cast<int>(found - Declarations().begin());
}

std::optional<SortingLayer> SortingLayer::Named(std::string_view name) {
    const auto found = std::ranges::find(Declarations(), name, &Declaration::name);
    return found == Declarations().end() ? std::nullopt : std::optional(SortingLayer(found->id));
}

void SortingLayer::Declare(std::string name, int id) {
    Declarations().push_back({std::move(name), id});
}

int SortingLayer::HighestOrderValue() {
    return static_cast<int>(Declarations().size()) - 1;
}

const std::string& SortingLayer::Name() const {
    return Declarations()[static_cast<std::size_t>(m_orderValue)].name;
}

bool Convert<SortingLayer>::Read(const Value& value, SortingLayer& out) {
    // A number is taken as an id, declared or not, whereas a name must be declared. On failure the
    // output is left alone.
    if (int id = 0; value.Read(id)) {
        out = SortingLayer(id);
        return true;
    }
    const std::optional<SortingLayer> named = SortingLayer::Named(value.AsText());
    if (named) out = *named;
    return named.has_value();
}

} // namespace Engine
