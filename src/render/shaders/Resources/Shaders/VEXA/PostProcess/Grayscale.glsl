/* {
    "keywords": ["_ENABLE_GRAY_BY_ALPHA"],
    "properties": { "_GrayLerp": 1 },
    "passes": [{ "vertex": "FullScreen" }]
} */
#include "Picture.inc"

uniform float _GrayLerp;

vec4 Fragment() {
    vec4 color = Picture();
    float share = _GrayLerp;
#ifdef _ENABLE_GRAY_BY_ALPHA
    share *= color.a;
#endif
    return vec4(mix(color.rgb, vec3(Luminance(color.rgb)), share), color.a);
}
