/* {
    "queue": 2000,
    "properties": { "_MainTex": "#fff", "_Color": "#fff", "_TintColor": "#fff", "_AddColor": "#0000",
                    "_Cutoff": 0.5, "_Cull": 0 },
    "passes": [{ "tag": "SRPUnlit", "depthWrite": true }]
} */
#include "Surface.inc"

uniform float _Cutoff;

vec4 Fragment() {
    vec4 color = Surface();
    if (color.a < _Cutoff) discard;
    return vec4(color.rgb, 1.0);
}
