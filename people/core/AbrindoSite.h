#pragma once
// Opening a web or mail address from the registry's fields.
#include <QString>

namespace pessoas {

// The address to hand to the desktop, or empty when it is not one we open: http and https
// addresses, and a mailto: whose address is percent-encoded (so no header or body can ride
// along). A web address typed without its scheme ("www.x.com.br") becomes http.
QString EnderecoSeguro(const QString& endereco);

// Opens the address through the program service; anything else is refused with a message.
// False when refused or not opened.
bool AbrindoSite(const QString& endereco);

} // namespace pessoas
