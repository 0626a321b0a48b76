/* {
    "keywords": ["QUAD_SAMPLE"],
    "properties": { "_Direction": [1, 0, 0, 0], "_Threshold": 0.1, "_Distance": 20 },
    "passes": [{ "vertex": "FullScreen", "fragment": "Picture" },
               { "vertex": "FullScreen", "fragment": "Blur" },
               { "vertex": "FullScreen", "fragment": "Apply" }]
} */
#include "Streak.inc"

uniform vec2 _Direction;

vec4 Blur() { return Streak(_Direction); }
vec4 Apply() { return UnderSource(_Threshold); }
