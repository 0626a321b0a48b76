#pragma once

#include "core/component/DelegatedBehaviour.h"
#include "proto/schemas/common.pb.h"

namespace Engine {
class RichLabel;
}

namespace VEXA::UI {

/// Writes a resource into its object's rich label by a pattern of "{icon}", "{stock}" and "{cost}", in the error
/// colour when the stock does not cover the cost. The stock comes from the `ResourceMonitor` beside it, and the icon
/// is a sprite such as "Currency_1" of "UI/Atlas/Resource".
class ResourcePrinter final : public Utility::DelegatedBehaviour {
public:
    static constexpr Engine::Color DefaultErrorColor = Engine::Color::FromRgba(0xFF4F60FF);

    /// Also turns the monitor to that resource.
    void SetResource(ResType type, std::uint32_t id, int cost);
    void SetFormat(std::string format);

    /// Shows at the next print.
    void SetAutoColor(bool autoColor) { m_autoColor = autoColor; }
    void PrintToLabel();
    Engine::RichLabel* Label() const;

    /// A `spriteSize` of 0 or less leaves the icon at the size of the text.
    static std::string Print(std::string format, ResType type, std::uint32_t id, int cost, int stock, bool autoColor,
                             int spriteSize, int spriteVOffset, std::optional<Engine::Color> errorColor = {});

    static void Describe(Engine::Type<ResourcePrinter>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnResourceChanged(ResType type, std::uint32_t id, int count);

    ResType m_type = ResType_None;
    std::uint32_t m_id = 0;
    int m_cost = 0;
    std::string m_format = "{icon}{cost}";
    bool m_autoColor = true;
    Engine::Color m_errorColor = DefaultErrorColor;
    int m_spriteSize = 0;
    int m_spriteVOffset = 0;
    int m_stock = 0;
};

} // namespace VEXA::UI
