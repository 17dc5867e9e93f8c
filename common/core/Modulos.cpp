/*
 * Turns a module number into a sibling program's file name and launches it through the program
 * service.
 */
#include "Modulos.h"
#include "PastasPrograma.h"
#include "Programa.h"
#include "Servicos.h"

namespace comum {

QString ExecutavelDoModulo(int numero) {
    static const char* const nomes[] = {"Duvavoza", "Contas", "Quiroza", "Tesmira", "Vedididu",
                                        "Produtos", "Deviro", "Rezove",  "Ordalim", "Duzerarivuza"};
    if (numero < 1 || numero > 10) return {};
    QString nome = QString::fromLatin1(nomes[numero - 1]);
#ifdef Q_OS_WIN
    nome += QStringLiteral(".exe");
#endif
    return nome;
}

void IniciaModulo(int& numero) {
    const QString nome = ExecutavelDoModulo(numero);
    // Cleared before any return, so a refused number or a failed start leaves no choice pending.
    // The name is taken first because numero may be ModuloEscolhido itself.
    numero = 0;
    programa().ModuloEscolhido = 0;
    if (nome.isEmpty() || !servicos().programas) return;
    // A pastaPrograma that is set wins over the executable's own folder.
    const QString pasta = programa().pastaPrograma.isEmpty() ? PastaDoExecutavel() : programa().pastaPrograma;
    const QString executavel = JuntaCaminho(pasta, nome);
    if (!servicos().programas->inicia(executavel, {}) && servicos().mensagens)
        servicos().mensagens->MsgBox(QStringLiteral("Não foi possível iniciar o programa ") + nome + '.',
                                     vb::Exclamation, QStringLiteral("Troca de Módulo"));
}

} // namespace comum
