/* {
    "keywords": ["_DEBUG"],
    "properties": { "_EdgeThresholdMin": 0.0625, "_EdgeThreshold": 0.166, "_EdgeSharpness": 8 },
    "passes": [{ "vertex": "FullScreen" }]
} */
// The brightness at a pixel's corners says whether an edge passes through it, and which way. It is averaged along that.
#include "Picture.inc"

uniform float _EdgeThresholdMin;
uniform float _EdgeThreshold;
uniform float _EdgeSharpness;

// As the screen will show it.
float Brightness(vec4 color) { return Luminance(min(color.rgb, 1.0)); }

vec4 BothWays(vec2 offset) { return (PictureAt(offset) + PictureAt(-offset)) * 0.5; }

vec4 Fragment() {
    vec4 color = Picture();
    vec4 corners = vec4(Brightness(PictureAt(vec2(-0.5, -0.5))), Brightness(PictureAt(vec2(0.5, -0.5))),
                        Brightness(PictureAt(vec2(-0.5, 0.5))), Brightness(PictureAt(vec2(0.5, 0.5))));
    float darkest = min(min(min(corners.x, corners.y), min(corners.z, corners.w)), Brightness(color));
    float brightest = max(max(max(corners.x, corners.y), max(corners.z, corners.w)), Brightness(color));
    if (brightest - darkest < max(_EdgeThresholdMin, brightest * _EdgeThreshold)) return color;
#ifdef _DEBUG
    return vec4(1.0, 0.0, 0.0, 1.0);
#else
    vec2 slope = vec2(dot(corners, vec4(-1.0, 1.0, -1.0, 1.0)), dot(corners, vec4(-1.0, -1.0, 1.0, 1.0)));
    vec2 along = vec2(-slope.y, slope.x) / max(length(slope), 1e-5);

    // The nearer an edge is to level or upright, the longer are its steps.
    float reach = 2.0 / max(min(abs(along.x), abs(along.y)) * _EdgeSharpness, 0.5);
    vec4 narrow = BothWays(along * 0.5);
    vec4 wide = (narrow + BothWays(along * reach)) * 0.5;
    bool hasLeftTheEdge = Brightness(wide) < darkest || Brightness(wide) > brightest;
    return hasLeftTheEdge ? narrow : wide;
#endif
}
