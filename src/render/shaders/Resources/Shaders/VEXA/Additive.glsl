/* {
    "queue": 3000,
    "properties": { "_MainTex": "#fff", "_Color": "#fff", "_TintColor": "#fff", "_AddColor": "#0000", "_Cull": 0 },
    "passes": [{ "tag": "SRPDefaultUnlit", "blend": "Additive" }]
} */
#include "Surface.inc"

vec4 Fragment() { return max(Surface(), 0.0); }
