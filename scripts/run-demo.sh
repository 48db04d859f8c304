#!/usr/bin/env bash
# Builds Depo Stok and starts it on a demo installation with sample data.
# On a fresh Debian 12 machine: installs the packages, builds with Ninja into build/,
# makes the demo installation beside the program (only the first time) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target depo-stok depo-stok-yonetim

# The program uses the installation in the folder of its own executable.
program_folder=build/src/app
tool=build/tools/depo-stok-yonetim

admin_name=yonetici
admin_password=yonetici123
user_name=depocu
user_password=depocu123

if [ ! -e "$program_folder/Ayarlar/Db_Ayar.ini" ]; then
  echo "Örnek kurulum hazırlanıyor: $program_folder"
  trap 'echo "Örnek kurulum tamamlanamadı. $program_folder/Ayarlar, $program_folder/Veri ve $program_folder/Rapor klasörlerini silip yeniden deneyin." >&2' ERR
  "$tool" kur "$program_folder"
  "$tool" firma-ekle "$program_folder" --kod DEMO --unvan "Demo Gıda Ticaret Ltd. Şti." >/dev/null
  printf '%s\n' "$admin_password" |
    "$tool" kullanici-ekle "$program_folder" --ad "$admin_name" --yonetici \
      --haklar ekle,sil,degistir,incele
  printf '%s\n' "$user_password" |
    "$tool" kullanici-ekle "$program_folder" --ad "$user_name" --haklar incele
  "$tool" ornek-veri "$program_folder" --firma DEMO
  trap - ERR
fi

cat <<MESSAGE

Depo Stok başlıyor. Giriş bilgileri:
  Firma Kodu : DEMO
  Yönetici   : $admin_name / $admin_password  (bütün haklar)
  Kullanıcı  : $user_name / $user_password  (yalnızca İncele; ekleyemez, Ayarlar'a giremez)

MESSAGE
exec "$program_folder/depo-stok"
