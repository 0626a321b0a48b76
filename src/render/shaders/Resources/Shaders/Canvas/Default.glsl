/* {
    "queue": 3000,
    "properties": { "_MainTex": "#fff", "_Color": "#fff", "_TintColor": "#fff", "_AddColor": "#0000", "_Cull": 0 },
    "passes": [{ "tag": "SRPDefaultUnlit", "blend": "Alpha", "depthTest": false }]
} */
// For images and text alike. Only the order of drawing says what covers what.
#include "../VEXA/Surface.inc"

vec4 Fragment() {
    vec4 color = Surface();
    return vec4(color.rgb, clamp(color.a, 0.0, 1.0));
}
