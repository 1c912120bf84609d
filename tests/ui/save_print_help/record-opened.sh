#!/bin/sh
# Stands in for the web browser in the about box's tests: Wine's winebrowser
# runs it with the address to open, and it notes the address in LOG, one a line.
#
#   record-opened.sh LOG ADDRESS
printf '%s\n' "$2" >>"$1"
