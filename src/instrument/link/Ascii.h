/*
 * Names control bytes and tells whether a byte is a control or a printable character.
 */
#pragma once

/// The control bytes that instrument protocols use.
namespace Ascii {
inline constexpr char Nul = 0x00;
inline constexpr char Soh = 0x01;
inline constexpr char Stx = 0x02;
inline constexpr char Etx = 0x03;
inline constexpr char Eot = 0x04;
inline constexpr char Ack = 0x06;
inline constexpr char Dc1 = 0x11;
inline constexpr char Dc2 = 0x12;
inline constexpr char Dc3 = 0x13;
inline constexpr char Nak = 0x15;

[[nodiscard]] constexpr bool isControl(char byte)
{
    // Where char is signed, 0xE9 is negative and would count as below the space without the cast.
    return static_cast<unsigned char>(byte) < ' ';
}

[[nodiscard]] constexpr bool isPrintable(char byte)
{
    // DEL (0x7F) and bytes from 0x80 up are neither control nor printable here.
    return !isControl(byte) && static_cast<unsigned char>(byte) <= '~';
}
} // namespace Ascii
