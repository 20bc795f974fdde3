#!/usr/bin/env bash
# Makes the preview picture (pPreview.bmp) of every model in the style catalogue: builds the
# sample site of tools/preview-sample with the real generator in that style, photographs its
# index page in headless Chromium and shrinks the photo to the size of the wizard's preview
# area (349 x 269 pixels), as a 24-bit BMP, into the model's folder under data/Modelli.
#
# Usage: tools/make-previews.sh [BUILD_FOLDER]     (default: build)
# Needs talvena-cli built in BUILD_FOLDER/bin, ImageMagick's convert and Chromium.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cli="$build/bin/talvena-cli"
data="$root/data"
sample="$root/tools/preview-sample"

[[ -x "$cli" ]] || { echo "talvena-cli not found in $build/bin: build it first" >&2; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick's convert is missing" >&2; exit 1; }
browser=""
for b in chromium chromium-browser google-chrome; do
    if command -v "$b" >/dev/null; then browser=$b; break; fi
done
[[ -n "$browser" ]] || { echo "Chromium is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Drive C: is the scratch folder, D: holds the sample pictures that the sample project names
# (D:\colline.jpg, ...), Z: is the root so that the program folder lies on a drive as well.
export TALVENA_DRIVES="C=$work;D=$sample;Z=/"

# The models of the catalogue, as their paths below Modelli, read as the wizard reads them
# (a failing catalogue stops the script with the wizard's message).
listing=$("$cli" styles --program-folder "$data")
mapfile -t models <<< "$listing"

[[ -n "$listing" ]] || { echo "no models in $data/ModelStyle.ini" >&2; exit 1; }

for model in "${models[@]}"; do
    folder="$data/Modelli/${model//\\//}"
    slug=$(echo "$model" | tr '\\ ' '__')
    echo "== $model"
    # The sample project in this style: the JSON's StylePath with the model's path, each
    # backslash doubled for JSON.
    style_json=${model//\\/\\\\\\\\}
    sed "s/\"StylePath\": \"[^\"]*\"/\"StylePath\": \"$style_json\"/" "$sample/sample.json" \
        > "$work/$slug.json"
    "$cli" pack "$work/$slug.json" "$work/$slug.tvp"
    "$cli" build "$work/$slug.tvp" --out "$work/$slug" --program-folder "$data" > /dev/null

    profile=$(mktemp -d)
    "$browser" --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars \
        --window-size=1024,789 --virtual-time-budget=3000 --screenshot="$work/$slug.png" \
        "file://$work/$slug/index.html" > /dev/null 2>&1 || true
    rm -rf "$profile"
    [[ -s "$work/$slug.png" ]] || { echo "no screenshot of $model" >&2; exit 1; }

    convert "$work/$slug.png" -alpha off -filter Lanczos -resize '349x269!' -type TrueColor \
        "BMP3:$folder/pPreview.bmp"
done
echo "${#models[@]} previews written"
