#pragma once
// The "ID_Atualizar" command's run: the global price update with the window's progress bar and
// status text, the message naming what could not be priced, the record display afterwards and
// the update button's state.

namespace produtos {

class Produtela;

void Atualizando(Produtela& janela);

} // namespace produtos
