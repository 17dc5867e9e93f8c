#pragma once
// Saving a mix row of `Deviro`: a new row (new name or new variant of a stored name) or an edited
// one (rename, in-use rule with the hand-over of the flag). Every decision that depends on the
// table (new name or new variant, the variant and mix numbers, a taken name, the products that
// use the mix) is read inside the save's one transaction, so two PCs saving variants of one name
// get one mix number and distinct variants, and no reader sees a name without its in-use variant.
#include "core/ImpressaoDocumento.h"
#include "core/Moeda.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
}

namespace tracos {

struct Trabalho;
struct TelaTraco;

// Per batch and per cubic metre quantity of one material.
struct Quantidade {
    double traco = 0; // per batch
    double m3 = 0;    // per cubic metre
};

// Rows of the five materials kept in two forms: cement, fine sand, coarse sand, gravel 1, gravel 2.
enum MaterialForma { Cimento = 0, AreiaFina, AreiaGrossa, Graudo1, Graudo2 };

// What the window holds when "Gravar" is pressed, read from its fields and the working values.
struct TracoTela {
    bool novo = true;        // EmInclusao
    qint64 codigo = 0;       // the edited row's `Codigo` (unused for a new row)
    QString nome;            // TextoC(0)
    QString nomeAnterior;    // NomeAnterior: the name when the edit began
    bool eraPlantao = false; // EraPlantao
    bool emUso = true;       // TracoCorrente ticked

    QString fator;                 // TextoC(2): slump in mm
    QString reducaoAgua;           // TextoC(5)
    QString classe;                // ClasseCimento
    QString dataDuvavoza;          // TextoC(3)
    QString dataCotacao;           // TextoC(4)
    QString dataCotacaoLida;       // TextoC(4) when the edit began: an edit writes the quote date only when it changed
    int forma = -1;                // OpcaoForma: first selected button, -1 none
    int textura = -1;              // OpcaoTextura
    int destino = -1;              // TipoConcreto (0..3)
    std::array<QString, 7> massas; // Texto(0)..Texto(6); the last is the sand moisture in percent

    QString peso;            // TextoI(0): weight per m3, pt-BR number text
    QString relAgregCimento; // TextoI(1)
    QString pesoTraco;       // TextoI(2)
    QString propMassa;       // TextoI(3)
    QString propVolume;      // TextoI(4)
    double resistencia = 0;  // ResistenciaPresumida of the working values

    // Custo(1). The two costs are worked out by the save from the input costs stored then.
    std::optional<double> perda;

    // Material names (captions of CompM(0), CompM(3)..CompM(6)) and the per batch texts of
    // TextoT(0), TextoT(3), TextoT(4) that decide whether a code is stored.
    QString nomeCimento, nomeGraudo1, nomeGraudo2, nomeAditivo1, nomeAditivo2;
    QString textoCimento, textoGraudo1, textoGraudo2;

    // The working values: both forms of the five materials; the form rule picks one.
    std::array<Quantidade, 5> emMassa{}, emVolume{};
    Quantidade aditivo1, aditivo2, aguaAdic, agua, maoDeObra;

    QByteArray impressao; // an edited row's fingerprint as the edit read it (FormaTraco)
};

// The Deviro columns the mix window reads and writes: the save check's shape, by the rule beside
// comum::FormaDocumento. Out: the in-use flag, which the save sets by its own rule from the rows as
// stored, and what the price update writes (the two costs, which the save works out from the stored
// input costs; the quote date, which an edit writes only when the clerk changed it; the mark).
const comum::FormaDocumento& FormaTraco();

enum class SituacaoTraco {
    Gravado,       // written; the window shows `codigo` in view mode
    SemNome,       // blank name: nothing written (question "Traço sem Nome" not yet asked)
    NomeExistente, // an edit renamed to another mix's name: nothing written ("Traço Existente")
    Falhou,        // the database refused: nothing written, `texto`/`titulo` hold the message
    Continua,      // after a question answered Yes: the window stays editing, focus on the name
    Cancelado,     // after a question answered No: the window cancels (Gravando(1))
    Alterado,      // an edit of a row another PC saved since it was read: nothing written
    Excluido,      // an edit of a row another PC deleted: nothing written
};

// The hand-over of the in-use flag when the in-use variant leaves use (deletion or save).
struct TrocaPlantao {
    bool houve = false;  // the rule ran (products use the mix number)
    bool trocou = false; // another variant took the flag; false: refused, the row keeps it
    QString nome;        // NomeTraco of the variant that took the flag (as stored)
    int variante = 0;    // its TracoVariante
};

struct GravacaoTraco {
    SituacaoTraco situacao = SituacaoTraco::Falhou;
    qint64 codigo = 0;      // the row's `Codigo` (given by the insert for a new row)
    qint64 codigoTraco = 0; // its mix number
    int variante = 0;       // its TracoVariante
    QString nome;           // the name stored (a stored mix's own spelling for a new variant)
    bool plantao = false;   // the row's Plantao after the save
    bool nomeNovo = false;  // a new name: the name list gains it
    bool renomeado = false; // an edit renamed the mix: the list swaps nomeAnterior for nome
    TrocaPlantao troca;
    QString texto, titulo; // a failure's message
};

// The working values as the save reads them into `s`: both forms of the five materials, the
// admixtures, water and labour, and the presumed strength for the measurement option and cement
// class already in `s` (which writes the strength's working figures into `t`).
void LeTrabalho(Trabalho& t, TracoTela& s);

// What the save reads of the editor right after a recalculation with nothing typed since: the
// recalculation's texts in the information fields and the per batch grid, then LeTrabalho.
void LeRecalculo(const TelaTraco& tela, Trabalho& t, TracoTela& s);

// The write alone, one transaction, no question and no message: a refusal comes back as SemNome,
// NomeExistente or (a database failure) Falhou with nothing written.
GravacaoTraco GravaTraco(comum::BancoDados& banco, const TracoTela& t);

// `Gravando(0)` of the window: the write, then its questions ("Traço sem Nome", "Traço Existente"
// answered Yes -> Continua, No -> Cancelado) and messages (hand-over "Novo traço de Plantão" or
// "Único traço em Uso", a row changed or deleted on another PC, a database failure) through the
// message service, after the transaction.
GravacaoTraco GravandoTraco(comum::BancoDados& banco, const TracoTela& t);

// The variant number for a new variant of a name: the first place where its ascending variant
// numbers depart from 0, 1, 2 ... (0, 1, 3 gives 2; 1, 2 gives 0; 0, 0, 1 gives 1). 0 for a blank name.
int NumeroVariante(comum::BancoDados& banco, const QString& nome);
// Takes the in-use flag off every variant of a name.
void LimpandoPlantoes(comum::BancoDados& banco, const QString& nome);
// Gives every variant of NomeAntigo the name NomeNovo.
void RenomeandoNomes(comum::BancoDados& banco, const QString& nomeNovo, const QString& nomeAntigo);

// The message of the hand-over: "Novo traço de Plantão" or "Único traço em Uso" ending as the
// operation says ("Excluir": "Portanto, não pode ser excluído.", else "Portanto, deve continuar em plantão.").
void MostraTrocaPlantao(const TrocaPlantao& troca, const QString& operacao);

} // namespace tracos
