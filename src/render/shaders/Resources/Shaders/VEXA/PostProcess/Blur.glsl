/* {
    "keywords": ["QUAD_SAMPLE", "_ADDITIVE"],
    "properties": { "_BlurThreashold": 0, "_BlurRange": 0, "_Threshold": 1, "_Intensity": 1, "_MinLuminance": 0.1 },
    "passes": [{ "vertex": "FullScreen", "fragment": "Prefilter" },
               { "vertex": "FullScreen", "fragment": "Down" },
               { "vertex": "FullScreen", "fragment": "Up" },
               { "vertex": "FullScreen", "fragment": "ApplyBlur" },
               { "vertex": "FullScreen", "fragment": "ApplyBloom" }]
} */
// For the blur, and for the bloom, which adds the first pass and the last.
#include "Picture.inc"

uniform sampler2D _LastUpTex;
uniform sampler2D _SourceTex;
uniform float _BlurThreashold;
uniform float _BlurRange;
uniform float _Threshold;
uniform float _Intensity;
uniform float _MinLuminance;

vec4 Around(float reach) {
#ifdef QUAD_SAMPLE
    return (PictureAt(vec2(-reach, -reach)) + PictureAt(vec2(reach, -reach)) +
            PictureAt(vec2(-reach, reach)) + PictureAt(vec2(reach, reach))) * 0.25;
#else
    return Picture();
#endif
}

// What exceeds the threshold, in its own hue.
vec4 Prefilter() {
    vec3 color = Picture().rgb;
    float peak = max(color.r, max(color.g, color.b));
    return vec4(color * (max(peak - _Threshold, 0.0) / max(peak, 1e-4)), 1.0);
}

vec4 Down() { return Around(1.0); }

vec4 Up() {
    vec4 color = Around(0.5);
#ifdef _ADDITIVE
    color.rgb += texture(_LastUpTex, v_uv.xy).rgb;
#endif
    return color;
}

vec4 ApplyBlur() {
    float fromMiddle = length(v_uv.xy - 0.5) * sqrt(2.0);
    float sharpness = clamp((_BlurThreashold + _BlurRange - fromMiddle) / max(_BlurRange, 1e-4), 0.0, 1.0);
    return mix(Around(0.5), texture(_SourceTex, v_uv.xy), sharpness);
}

vec4 ApplyBloom() {
    vec3 glow = Picture().rgb;
    glow *= clamp(Luminance(glow) / max(_MinLuminance, 1e-4), 0.0, 1.0);
    return texture(_SourceTex, v_uv.xy) + vec4(glow * _Intensity, 0.0);
}
