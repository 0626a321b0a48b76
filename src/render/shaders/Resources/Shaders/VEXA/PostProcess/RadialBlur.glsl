/* {
    "keywords": ["QUAD_SAMPLE"],
    "properties": { "_Center": [0.5, 0.5, 0, 0], "_Threshold": 0.1, "_Distance": 20 },
    "passes": [{ "vertex": "FullScreen", "fragment": "Picture" },
               { "vertex": "FullScreen", "fragment": "Blur" },
               { "vertex": "FullScreen", "fragment": "Apply" }]
} */
#include "Streak.inc"

uniform vec2 _Center;

// In heights of the picture, so that what stays sharp is round.
vec2 FromCenter() { return (v_uv.xy - _Center) * u_targetSize / u_targetSize.y; }

vec4 Blur() { return Streak(FromCenter() * 2.0); }
vec4 Apply() { return UnderSource(1.0 - smoothstep(_Threshold, _Threshold + 0.2, length(FromCenter()))); }
