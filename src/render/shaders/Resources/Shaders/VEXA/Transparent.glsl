/* {
    "queue": 3000,
    "properties": { "_MainTex": "#fff", "_Color": "#fff", "_TintColor": "#fff", "_AddColor": "#0000",
                    "_Alpha": 1, "_Cull": 0 },
    "passes": [{ "tag": "SRPDefaultUnlit", "blend": "Alpha" }]
} */
#include "Surface.inc"

uniform float _Alpha;

vec4 Fragment() {
    vec4 color = Surface();
    return vec4(color.rgb, clamp(color.a * _Alpha, 0.0, 1.0));
}
