#pragma once
// Help by context number, the support mail and the sorting of the monthly archive list.
#include "Servicos.h"
#include <QList>
#include <QString>

namespace comum {

// Topics below 30001 (0 included) belong to the program's own help file, the others to the
// suite's shared one. Returns the relative name ("Ajuda\\Duvavoza.chm").
QString ArquivoAjuda(int contexto);
// The help set's path: in the program folder, or in the data folder when the program folder has none.
QString CaminhoAjuda(int contexto);
// Opens help at the topic (0: the table of contents) through the help service.
void Ajuda(int contexto);

// The support address: a setting of the installation (application "Lumetra", section "Suporte",
// key "Email"), with the suite's address when the installation sets none.
QString EnderecoSuporte();
// "mailto:" link to the support address with the program's subject, every part percent-encoded.
QString LinkEmail(const QString& endereco, const QString& assunto);
void EnviaEmail();

// One month of an archive run: the file and whether it existed.
struct ArquivoMensal {
    QString caminho;
    bool existe = false;
};
// The archive run's list; entry 0 exists and is not used.
QList<ArquivoMensal>& ListaArquivos();
// Ascending by path (ordinal, case-sensitive), equal paths keep their order.
void OrdenaArquivos(QList<ArquivoMensal>& lista);
void OrdenaArquivos();

} // namespace comum
