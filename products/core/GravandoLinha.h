#pragma once
// Saving a line of products or inputs (rename by code, the offers to push a changed rate onto
// the line's products) and creating a line from the new-line dialog; one transaction each.
#include "GravandoProduto.h"
#include <QDate>
#include <QString>

namespace comum {
class BancoDados;
}

namespace produtos {

// What the lines view holds when "Gravar" is pressed.
struct LinhaTela {
    qint64 codigo = 0;    // CodigoLinha being altered; 0 for a new line
    QString nome;         // TextoL(0)
    QString nomeAnterior; // the name when the alteration began
    QString tipo;         // ComboI: "Insumo" or "Produto"
    // The rate boxes as typed (an empty box stores 0), and as they were when the alteration began:
    // a rate counts as changed when its text differs.
    QString lucroRef, imposto, perda;
    QString lucroRefAntigo, impostoAntigo, perdaAntiga;
    QDate dataCriacao;    // invalid: today
    QByteArray impressao; // the fingerprint of the line as shown (FormaLinha)
};

// The line's columns the lines view reads and writes: the save check's shape.
const comum::FormaDocumento& FormaLinha();

enum class CampoLinha { Nenhum, Nome, LucroRef, Imposto, Perda };

struct GravacaoLinha {
    Situacao situacao = Situacao::Recusado;
    CampoLinha foco = CampoLinha::Nenhum;
    qint64 codigo = 0;          // the line saved (given by the save for a new line)
    qint64 codigoExistente = 0; // Cancelado by a name clash: the line that bears the name
};

// The line branch of `GravandoRegistro`. An altered line whose name changed is refused when
// another line (either kind, letter case ignored) bears the new name: "Existe linha com este
// nome" ("Nome de Linha já existente") and Cancelado on that line. Then asks the offers for loss,
// BDI and tax, in that order, each only when its box changed; the rename, the accepted pushes and
// the row are written in one transaction. Messages through the message service; never throws.
GravacaoLinha GravandoLinha(comum::BancoDados& banco, const LinhaTela& l);

// The write alone, for a caller that has asked already: the three offers' answers. Checks the
// name clash and the line's existence again inside its transaction; a refusal comes back without
// being shown. Throws comum::ErroBanco with nothing written.
GravacaoLinha GravaLinha(comum::BancoDados& banco, const LinhaTela& l, bool atualizaPerda, bool atualizaLucro,
                         bool atualizaImposto);

// A rate box's value: empty (or blanks) is 0; false in ok when the text is no number.
double TaxaDoTexto(const QString& texto, bool* ok = nullptr);

// What the new-line dialog hands back when accepted.
struct NovaLinhaDados {
    QString nome; // trimmed by the dialog (trimmed again here)
    bool insumo = false;
    double lucroRef = 0;
    double imposto = 0;
    double perda = 0;
    QDate dataCriacao; // invalid: today
};

// The name check of the dialog's OK, messages shown: an empty name "O nome da Linha não pode
// ficar em branco!" ("Falta Nome da Linha"), a line of the same kind with that name "Já existe
// esta Linha de Produtos!" ("Linha de Produtos Existente"), a name past 32 characters.
bool PodeCriarLinha(comum::BancoDados& banco, const QString& nome, bool insumo);

// Creates the line in one transaction, checking the name again inside it. The new CodigoLinha,
// or 0 when refused (the message shown) or when the write failed ("Erro em Rede" shown).
qint64 CriandoLinha(comum::BancoDados& banco, const NovaLinhaDados& d);
// The same without a word: 0 when refused; throws comum::ErroBanco with nothing written.
qint64 CriaLinha(comum::BancoDados& banco, const NovaLinhaDados& d);

} // namespace produtos
