/*
 * Builds rich text for a resource from a pattern and puts it into the label. While enabled it
 * listens to the monitor beside it, keeps the latest count as the stock and prints again on each
 * match. The static Print does the text work from its arguments alone, so it also serves callers
 * that have no component.
 */
#include "ui/widgets/resources/ResourcePrinter.h"

#include "core/util/Text.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/graphics/values/Bitmap.h"
#include "proto/EnumNames.h"
#include "proto/MessageConvert.h"
#include "ui/widgets/resources/ResourceMonitor.h"
#include "ui/windows/UIUtility.h"

namespace VEXA::UI {

using namespace Engine;
using Utility::Text::ReplaceAll;

namespace {

constexpr std::string_view IconPlaceholder = "{icon}", StockPlaceholder = "{stock}", CostPlaceholder = "{cost}";

// The size tag wraps the sprite and the offset tag wraps both. A size of 0 or less, or an offset
// of 0, leaves its tag out.
std::string IconTag(ResType type, std::uint32_t id, int size, int offset) {
    std::string icon = fmt::format(R"(<sprite="UI/Atlas/Resource" name="{}_{}">)", Proto::MemberName(type), id);
    if (size > 0) icon = fmt::format("<size={}>{}</size>", size, icon);
    return offset != 0 ? fmt::format("<voffset={}>{}</voffset>", offset, icon) : icon;
}

std::string AmountText(ResType type, std::uint32_t id, int amount) {
    // Gold, Faith and StarRock amounts go through the short form; other resources are written out
    // in full.
    const bool isPlentiful = type == ResType_Currency &&
                             (id == ResCurrencyId_Gold || id == ResCurrencyId_Faith || id == ResCurrencyId_StarRock);
    return isPlentiful ? UIUtility::ShortNumber(amount) : std::to_string(amount);
}

/// From the first placeholder to the last.
void Colorize(std::string& format, Color color) {
    const auto isUsed = [&](std::string_view placeholder) { return format.find(placeholder) != std::string::npos; };
    // Without this return, a pattern that has no braces would make the insert below throw, as its
    // position would be npos.
    if (!isUsed(IconPlaceholder) && !isUsed(StockPlaceholder) && !isUsed(CostPlaceholder)) return;
    const Pixel rgb = Pixel::Of(color);
    // The span is found by braces: in "Cost {icon}{cost} now" only "{icon}{cost}" is coloured, and
    // the words around it keep their colour.
    format.insert(format.rfind('}') + 1, "</color>");
    // Two hex digits for each channel, so 5 becomes 05. Alpha is not written.
    format.insert(format.find('{'), fmt::format("<color=#{:02X}{:02X}{:02X}>", rgb.r, rgb.g, rgb.b));
}

} // namespace

ENGINE_REGISTER(ResourcePrinter);

void ResourcePrinter::Describe(Type<ResourcePrinter>& type) {
    using Self = ResourcePrinter;
    type.Base<DelegatedBehaviour>()
        .Field("m_type", &Self::m_type)
        .Field("m_id", &Self::m_id)
        .Field("m_cost", &Self::m_cost)
        .Field("m_format", &Self::m_format)
        .Field("m_autoColor", &Self::m_autoColor)
        .Field("m_errorColor", &Self::m_errorColor)
        .Field("m_spriteSize", &Self::m_spriteSize)
        .Field("m_spriteVOffset", &Self::m_spriteVOffset)
        .Property("Label", &Self::Label)
        .Method("SetResource(type, id, cost = 0)", &Self::SetResource)
        .Method("SetFormat(format)", &Self::SetFormat)
        .Method("SetAutoColor(autoColor)", &Self::SetAutoColor)
        .Method("PrintToLabel()", &Self::PrintToLabel)
        .Static("Print(format, type, id, cost = 0, stock = 0, autoColor = true, spriteSize = 0, spriteVOffset = 0, "
                "errorColor)",
                &Self::Print);
}

void ResourcePrinter::SetResource(ResType type, std::uint32_t id, int cost) {
    m_type = type;
    m_id = id;
    m_cost = cost;

    // The monitor may have nothing to say about the new resource, and the old one must not stay in sight.
    m_stock = 0;
    PrintToLabel();
    // Comes after the fields are set, as OnResourceChanged drops a count whose kind and id differ
    // from them.
    if (auto* monitor = GetComponent<ResourceMonitor>()) monitor->SetResource(type, id);
}

void ResourcePrinter::SetFormat(std::string format) {
    m_format = std::move(format);
    PrintToLabel();
}

RichLabel* ResourcePrinter::Label() const {
    return GetComponent<RichLabel>();
}

void ResourcePrinter::PrintToLabel() {
    RichLabel* label = Label();
    if (!label || m_type == ResType_None) return;
    label->SetText(
        Print(m_format, m_type, m_id, m_cost, m_stock, m_autoColor, m_spriteSize, m_spriteVOffset, m_errorColor));
}

std::string ResourcePrinter::Print(std::string format, ResType type, std::uint32_t id, int cost, int stock,
                                   bool autoColor, int spriteSize, int spriteVOffset, std::optional<Color> errorColor) {
    if (type == ResType_None) return {};
    // Must come before the replacements, since it looks for the placeholders. A stock of 3 against
    // a cost of 5 is coloured, 5 against 5 is not.
    if (autoColor && stock < cost) Colorize(format, errorColor.value_or(DefaultErrorColor));
    format = ReplaceAll(format, IconPlaceholder, IconTag(type, id, spriteSize, spriteVOffset));
    format = ReplaceAll(format, StockPlaceholder, AmountText(type, id, stock));
    return ReplaceAll(format, CostPlaceholder, AmountText(type, id, cost));
}

void ResourcePrinter::OnEnable() {
    DelegatedBehaviour::OnEnable();
    // The automatic call shows the current stock at once if the monitor already watches this
    // resource, so changes made while this was disabled are caught up.
    if (auto* monitor = GetComponent<ResourceMonitor>())
        monitor->AddListener({this, &ResourcePrinter::OnResourceChanged}, true);
}

void ResourcePrinter::OnDisable() {
    DelegatedBehaviour::OnDisable();
    if (auto* monitor = GetComponent<ResourceMonitor>())
        monitor->RemoveListener({this, &ResourcePrinter::OnResourceChanged});
}

void ResourcePrinter::OnResourceChanged(ResType type, std::uint32_t id, int count) {
    // The monitor can be turned to a resource other than the one printed here, and its counts must
    // not be taken for this stock.
    if (type != m_type || id != m_id) return;
    m_stock = count;
    PrintToLabel();
}

} // namespace VEXA::UI
