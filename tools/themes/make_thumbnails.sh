#!/bin/sh
# Renders the thumbnails of the shipped themes from their header modules.
# Usage: make_thumbnails.sh PATH/TO/zorv_module_render
set -e
render="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
for entry in marvel:170 paperPlane:230 postitNote:170; do
    module="${entry%%:*}"
    frame="${entry##*:}"
    dir="$root/projectResources/template/$module"
    "$render" "$dir/header.zam" "$dir/$module.jpg" "$frame" --slides --size 250x188 --quality 90
    "$render" "$dir/header.zam" "$dir/$module@2x.jpg" "$frame" --slides --size 500x376 --quality 90
done
