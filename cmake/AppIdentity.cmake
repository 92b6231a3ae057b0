# SPDX-License-Identifier: MIT
# The program's reverse-DNS application id. It names the desktop entry, the
# software-centre (AppStream) entry and the installed icons, and the program
# reports it as its desktop file name, so that a desktop shell matches the
# running window to its entry and icon. example.org is a placeholder domain.
set(DIZI_APP_ID "org.example.Dizidozivuzude")
