#pragma once
// What the launcher trusts from the installation: the update server's settings, kept in a
// file only its owner can read, and the updater program, taken from the shared data folder.
#include "Internet.h"
#include <QString>

namespace menu {

enum class EstadoConfig { Lida, Ausente, Exposta, Incompleta, Ilegivel };

struct ConfigAtualizacao {
    EstadoConfig estado = EstadoConfig::Ausente;
    ServidorAtualizacao servidor;
};

// <program folder>Atualizacao.ini: lines "Host=", "Porta=", "Usuario=", "Senha=" (a "[Servidor]"
// heading and ";" comments are allowed).
QString ArquivoConfigAtualizacao();
// Refuses a file that anyone but its owner may read or write.
ConfigAtualizacao LeConfigAtualizacao(const QString& arquivo);
// The message for a settings file that cannot be used; never shows the settings' values.
QString MensagemConfig(EstadoConfig estado, const QString& arquivo);

enum class Confianca {
    Confiavel,
    Ausente,
    NaoRegular,
    GravavelPorOutros,
    PastaGravavelPorOutros,
    DonoEstranho,
    NaoExecutavel
};

// <data folder>Atualizacao.DLL
QString ArquivoAtualizador();
// A regular file (not a link), owned by this user or root, that no one else can write, in a
// folder no one else can write, and executable.
Confianca VerificaAtualizador(const QString& arquivo);
QString MensagemAtualizador(Confianca c, const QString& arquivo);

} // namespace menu
