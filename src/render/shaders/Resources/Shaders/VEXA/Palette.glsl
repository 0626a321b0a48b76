/* {
    "queue": 3000,
    "keywords": ["_ENABLELUT_ON", "_ENABLESMOOTH_ON"],
    "perDraw": ["_PaletteIndex", "_Alpha"],
    "properties": { "_MainTex": "#0000", "_PaletteTex": "#fff", "_PaletteIndex": 0, "_LutTex": "#fff",
                    "_Color": "#fff", "_TintColor": "#fff", "_AddColor": "#0000", "_Alpha": 1, "_Cull": 0 },
    "passes": [{ "tag": "SRPUnlit", "blend": "Premultiplied" }]
} */
// An actor's frame. Its red says how far across the palette a texel's colour lies, and its alpha is the texel's own.
// Indices cannot be blended, so every texel is fetched as it is, whatever the textures' filters.
uniform sampler2D _MainTex;
uniform sampler2D _PaletteTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform vec4 _AddColor;

// Per draw, so that actors in different rows and of different alphas are drawn together.
float PaletteIndex() { return v_perDraw.x; } // the row, from the top
float Alpha() { return v_perDraw.y; }

vec4 Fetch(sampler2D picture, ivec2 texel) {
    return texelFetch(picture, clamp(texel, ivec2(0), textureSize(picture, 0) - 1), 0);
}

#ifdef _ENABLELUT_ON
// A row of N squares of N by N texels. Red grows to the right within a square, green downwards, blue by the square.
uniform sampler2D _LutTex;

vec3 Graded(vec3 color) {
    vec2 size = vec2(textureSize(_LutTex, 0));
    vec3 cell = color * (size.y - 1.0);
    vec2 within = vec2(cell.r + 0.5, size.y - 0.5 - cell.g);
    vec3 lower = textureLod(_LutTex, (within + vec2(floor(cell.b) * size.y, 0.0)) / size, 0.0).rgb;
    vec3 upper = textureLod(_LutTex, (within + vec2(ceil(cell.b) * size.y, 0.0)) / size, 0.0).rgb;
    return mix(lower, upper, fract(cell.b));
}
#endif

// Multiplied by its alpha, so that what is clear adds no colour to a blend.
vec4 ColorAt(ivec2 texel) {
    vec4 index = Fetch(_MainTex, texel);
    ivec2 size = textureSize(_PaletteTex, 0);
    vec4 color = Fetch(_PaletteTex, ivec2(index.r * float(size.x), size.y - 1 - int(PaletteIndex() + 0.5)));
    return vec4(color.rgb, 1.0) * (color.a * index.a);
}

vec4 Picture() {
    vec2 place = v_uv.xy * vec2(textureSize(_MainTex, 0));
#ifdef _ENABLESMOOTH_ON
    // Texels blend across one pixel of the screen, so that their edges stay sharp and yet do not crawl.
    vec2 corner = floor(place + 0.5);
    vec2 share = clamp((place - corner) / clamp(fwidth(place), 1e-5, 1.0) + 0.5, 0.0, 1.0);
    ivec2 texel = ivec2(corner);
    return mix(mix(ColorAt(texel - ivec2(1, 1)), ColorAt(texel - ivec2(0, 1)), share.x),
               mix(ColorAt(texel - ivec2(1, 0)), ColorAt(texel), share.x), share.y);
#else
    return ColorAt(ivec2(place));
#endif
}

vec4 Fragment() {
    vec4 color = Picture();
    color.rgb /= max(color.a, 1e-5);
#ifdef _ENABLELUT_ON
    color.rgb = Graded(color.rgb);
#endif
    color *= v_color * _Color * _TintColor;
    return vec4(color.rgb + _AddColor.rgb, 1.0) * clamp(color.a * Alpha(), 0.0, 1.0);
}
