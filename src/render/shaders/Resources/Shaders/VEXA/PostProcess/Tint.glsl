/* { "properties": { "_TintColor": "#fff", "_AddColor": "#0000" }, "passes": [{ "vertex": "FullScreen" }] } */
#include "Picture.inc"

uniform vec4 _TintColor;
uniform vec4 _AddColor;

vec4 Fragment() { return Picture() * _TintColor + vec4(_AddColor.rgb, 0.0); }
