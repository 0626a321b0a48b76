/*
 * Turns marked-up text into styled runs in a text block. The reader cuts the text at each '>',
 * appends what precedes the tag in the current style, and then lets the tag change that style or
 * add a sprite. Each opened tag is kept with the style it found, from which its closing tag takes
 * back its own aspect alone. Assets come from the loader of the hooks, and link ids go into the
 * caller's list, which the styles refer to by index.
 */
#include "engine/canvas/text/Markup.h"

#include "engine/base/Log.h"
#include "engine/canvas/text/ColorGradient.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/canvas/text/RichTextHooks.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

#include <charconv>
#include <memory_resource>

namespace Engine {
namespace {

/// What the tags that enclose text each change.
enum class Aspect { Color, Size, Rise, Link, Font, Gradient, Material };

// In the order of the enumerators, because a tag's index here is cast to its aspect.
constexpr std::string_view AspectTags[] = {"color", "size", "voffset", "link", "font", "gradient", "material"};

std::optional<Aspect> AspectOf(std::string_view tag) {
    const auto found = std::ranges::find(AspectTags, tag);
    if (found == std::end(AspectTags)) return std::nullopt;
    return static_cast<Aspect>(found - std::begin(AspectTags));
}

// Copies a single aspect, so that tags may overlap. In
// `<color=#FF4F60><size=32>a</color>b</size>`, the 'b' has its former colour back but is still 32
// high.
void CopyAspect(Aspect aspect, const TextStyle& from, TextStyle& to) {
    switch (aspect) {
    case Aspect::Color: to.color = from.color; break;
    case Aspect::Size: to.size = from.size; break;
    case Aspect::Rise: to.rise = from.rise; break;
    case Aspect::Link: to.link = from.link; break;
    case Aspect::Font: to.font = from.font; break;
    case Aspect::Gradient: to.gradient = from.gradient; break;
    case Aspect::Material: to.material = from.material; break;
    }
}

struct Setting {
    std::string_view key, value;
};

/// Takes `key=value` or `key="value"` off the front of `rest`, with the blanks after it.
std::optional<Setting> TakeSetting(std::string_view& rest) {
    // On `sprite="A" name="B"` this gives the key `sprite` and the value `A`, and leaves
    // `name="B"`. On failure `rest` stays as it was, which lets callers tell a malformed remainder
    // from an empty one.
    const std::size_t equals = rest.find('=');
    if (equals == rest.npos) return std::nullopt;
    const bool isQuoted = rest.substr(equals + 1).starts_with('"');
    const std::size_t begin = equals + 1 + isQuoted;
    // Only a quoted value can end at npos, when its closing quote is absent; an unquoted one runs
    // to a blank or the end.
    const std::size_t end = isQuoted ? rest.find('"', begin) : std::min(rest.find(' ', begin), rest.size());
    if (end == rest.npos || end == begin) return std::nullopt;

    const Setting setting{rest.substr(0, equals), rest.substr(begin, end - begin)};
    rest.remove_prefix(std::min(rest.find_first_not_of(' ', end + isQuoted), rest.size()));
    return setting;
}

/// In units, or with "%" in hundredths of `whole`.
std::optional<float> ReadLength(std::string_view text, float whole) {
    const bool isShare = text.ends_with('%');
    text.remove_suffix(isShare);
    // `from_chars` takes a minus sign but no plus.
    text.remove_prefix(text.starts_with('+'));
    float number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end()) return std::nullopt;
    if (isShare) number *= whole / 100;
    // Checked after the share is worked out. Written this way round, the comparison also turns
    // down "nan", which `from_chars` reads as a number.
    return std::abs(number) <= TextGraphic::LargestSize ? std::optional(number) : std::nullopt;
}

class Reader {
public:
    Reader(const TextStyle& style, RichLabel& label, TextBlock& block, std::vector<std::string>& links)
        : m_label(label), m_block(block), m_links(links), m_baseSize(style.size), m_style(style) {}

    void Read(std::string_view text) {
        while (!text.empty()) {
            const std::size_t close = text.find('>');
            // The last '<' before the '>' begins the tag, so in `1 < 2 <size=32>` the first one
            // stays text. Without a '>' the rest is all text, and a '>' with no '<' before it is
            // text as well.
            const std::size_t open = close == text.npos ? close : text.rfind('<', close);
            const std::string_view piece = text.substr(0, close == text.npos ? close : close + 1);
            m_block.Append(piece.substr(0, open), m_style);
            if (open != text.npos && !Apply(piece.substr(open + 1, close - open - 1)))
                m_block.Append(piece.substr(open), m_style);
            text.remove_prefix(piece.size());
        }
    }

private:
    /// False when what stands between the angle brackets is no tag.
    bool Apply(std::string_view inside) {
        if (inside.starts_with('/')) return Close(inside.substr(1));
        const std::optional<Setting> tag = TakeSetting(inside);
        if (!tag) return false;
        if (tag->key == "sprite") return AddSprite(tag->value, inside);

        const std::optional<Aspect> aspect = AspectOf(tag->key);
        // Taken before the change, which writes to the current style. The change comes last in the
        // condition below, so a tag that is turned down leaves the style untouched.
        const TextStyle before = m_style;
        if (!aspect || !inside.empty() || !Change(*aspect, tag->value)) return false;
        m_open.emplace_back(*aspect, before);
        return true;
    }

    bool Close(std::string_view tag) {
        const std::optional<Aspect> aspect = AspectOf(tag);
        // An unknown name has no aspect and so matches nothing; it is reported as no tag and shows
        // as text. A known tag that is not open is accepted without effect.
        const auto latest = std::ranges::find(m_open.rbegin(), m_open.rend(), aspect, &Opened::first);
        if (latest == m_open.rend()) return aspect.has_value();
        CopyAspect(*aspect, latest->second, m_style);
        // The base of a reverse iterator lies one past its element.
        m_open.erase(latest.base() - 1);
        return true;
    }

    bool Change(Aspect aspect, std::string_view value) {
        RichTextLoader& loader = RichTextHooks::Loader();
        switch (aspect) {
        case Aspect::Color: return Assign(m_style.color, Color::Parse(value));
        case Aspect::Size: return Assign(m_style.size, SizeFrom(value));
        // A share here is of the size in force at this point, not of the label's.
        case Aspect::Rise: return Assign(m_style.rise, ReadLength(value, m_style.size));
        case Aspect::Link:
            // The index that the id is about to get in the list.
            m_style.link = static_cast<int>(m_links.size());
            m_links.emplace_back(value);
            break;
        case Aspect::Font: Use(m_style.font, loader.LoadFont(value, m_label), value); break;
        case Aspect::Gradient: Use(m_style.gradient, loader.LoadColorGradient(value, m_label), value); break;
        case Aspect::Material: Use(m_style.material, loader.LoadMaterial(value, m_label), value); break;
        }
        // Also for an asset that was not loaded: the tag still counts as open, so that its closing
        // tag pairs with it and not with an outer one.
        return true;
    }

    std::optional<float> SizeFrom(std::string_view value) const {
        std::optional<float> size = ReadLength(value, m_baseSize);
        // With a label size of 20, "+4" gives 24, "-50%" gives 10 and "150%" gives 30. Nested
        // sizes do not multiply, as each starts from the label's.
        if (size && (value.starts_with('+') || value.starts_with('-'))) *size += m_baseSize;
        // An empty optional compares less than 0, so unreadable lengths fail here too.
        return size > 0 ? size : std::nullopt;
    }

    bool AddSprite(std::string_view path, std::string_view rest) {
        const std::optional<Setting> name = TakeSetting(rest);
        // Something left over means a malformed or surplus setting, and the whole tag then shows
        // as text.
        if (!rest.empty() || (name && name->key != "name")) return false;
        fmt::memory_buffer text;
        // The path "UI/Atlas/Resource" with the name "Currency_1" becomes
        // "UI/Atlas/Resource.Currency_1".
        fmt::format_to(fmt::appender(text), "{}{}{}", path, name ? "." : "", name ? name->value : "");
        const std::string_view reference(text.data(), text.size());

        Handle<Sprite> sprite;
        Use(sprite, RichTextHooks::Loader().LoadSprite(reference, m_label), reference);
        if (sprite) m_block.Append(*sprite, m_style);
        return true;
    }

    template <class Slot, class T>
    static bool Assign(Slot& slot, const std::optional<T>& value) {
        if (value) slot = *value;
        return value.has_value();
    }

    template <class T>
    void Use(Handle<T>& slot, T* loaded, std::string_view name) const {
        if (loaded) slot = loaded;
        else Log::Warning(fmt::format("the text of '{}' names '{}', which cannot be loaded", m_label.Name(), name));
    }

    /// A tag that has not been closed yet, and the style that it found.
    using Opened = std::pair<Aspect, TextStyle>;

    RichLabel& m_label;
    TextBlock& m_block;
    std::vector<std::string>& m_links;
    float m_baseSize;
    TextStyle m_style;

    // Room for ordinary nesting, so that a text which changes every frame does not allocate.
    std::array<std::byte, 2048> m_room;
    // The order of these members matters: the resource hands out the room above, and the vector
    // below must be destroyed before both. Deeper nesting goes on to the default resource.
    std::pmr::monotonic_buffer_resource m_memory{m_room.data(), m_room.size()};
    std::pmr::vector<Opened> m_open{&m_memory};
};

} // namespace

void ReadMarkup(std::string_view text, const TextStyle& style, RichLabel& label, TextBlock& block,
                std::vector<std::string>& links) {
    Reader(style, label, block, links).Read(text);
}

} // namespace Engine
